#pragma once
// Cuts a log's bytes, given in chunks of any size, into lines for a LogParser. A line
// longer than LogParser::kMaxLineBytes is passed on as overlong and not kept, so memory
// stays bounded whatever the file holds. Feeding stops once the parser has stopped.

#include <string>
#include <string_view>

class LogParser;

class LogLineSplitter {
public:
    explicit LogLineSplitter(LogParser& parser) : m_parser(parser) {}

    // Feeds every line the chunk ends; keeps the start of one it does not end.
    void Feed(std::string_view chunk);
    // Feeds the last line when the text does not end with a line break.
    void Finish();

private:
    LogParser& m_parser;
    std::string m_partial;  // the start of a line that goes on in the next chunk
    bool m_skipping = false;  // inside an overlong line, until its line break
};
