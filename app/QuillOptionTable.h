#pragma once
// The option table of the host's command line: every option's row, in the order of the usage.

#include <span>

struct QuillOptionRow;

std::span<const QuillOptionRow* const> QuillOptionTable();

// The first lines of the usage, which show how the options go together.
extern const char* const kQuillSynopsis;
