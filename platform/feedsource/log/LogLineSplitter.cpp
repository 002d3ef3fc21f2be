/*
 * Joins chunks into lines and hands them to the parser without their line break. Between chunks it
 * holds either the start of an unfinished line or the mark that an overlong one is being dropped.
 * Finish has to follow the last Feed, or a last line without a line break is lost.
 */
#include "feedsource/log/LogLineSplitter.h"

#include "feedsource/log/LogParser.h"

void LogLineSplitter::Feed(std::string_view chunk)
{
    while (!chunk.empty() && !m_parser.Stopped()) {
        const size_t newline = chunk.find('\n');
        const bool ends = newline != std::string_view::npos;
        const std::string_view piece = chunk.substr(0, newline);
        chunk.remove_prefix(ends ? newline + 1 : chunk.size());
        if (m_skipping) {
            // The rest of an overlong line is dropped up to its line break, without being reported
            // again.
            m_skipping = !ends;
        }
        else if (m_partial.size() + piece.size() > LogParser::kMaxLineBytes) {
            m_partial.clear();
            m_skipping = !ends;
            m_parser.FeedOverlongLine();
        }
        else if (!ends) {
            m_partial.append(piece);
        }
        else if (m_partial.empty()) {
            // A line lying whole inside the chunk is passed on without a copy.
            m_parser.FeedLine(piece);
        }
        else {
            m_partial.append(piece);
            m_parser.FeedLine(m_partial);
            m_partial.clear();
        }
    }
}

void LogLineSplitter::Finish()
{
    if (!m_partial.empty())
        m_parser.FeedLine(m_partial);
    m_partial.clear();
}
