#pragma once
// A problem found in an input file: which file, which line (1-based; 0 for the
// file as a whole) and what is wrong.

#include <cstddef>
#include <string>

struct LogIssue {
    std::string file;
    int line = 0;
    std::string message;
    // How many problems the record stands for: more than one for the record that sums up the
    // problems a reader stopped listing.
    std::size_t count = 1;
};
