#pragma once
// Which fields of a record a layer reads through the subject's neighbour readers: the names that
// contain one of the rule's marks, except a scanner's own fields ("Scan" in the name), which are
// plain fields whatever else they contain. The marks are the prefixes of the numbered
// neighbours' channel and code fields of every network that has them (NetworkFields.h), and what
// a layer adds to them.

#include "afx/core/CString.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class NeighbourFieldRule {
public:
    explicit NeighbourFieldRule(std::initializer_list<std::string_view> moreMarks = {});

    // Asked for every field of every record a load reads: a name is passed once, and only where
    // a mark's first character stands is a mark compared.
    [[nodiscard]] bool Covers(const CString& name) const;

private:
    std::vector<std::string> m_marks;
    // The characters a mark starts with.
    std::array<bool, 256> m_starts{};
};
