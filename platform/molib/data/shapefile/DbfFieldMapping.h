#pragma once
// How a table description's field becomes a DBF field: name, type letter, width and decimals.

#include "molib/data/table/FieldDef.h"

namespace moLib {

struct DbfFieldSpec {
    FieldDef def;  // with the name as stored (at most 10 GBK bytes) and precision, length and
        // scale as the file will report them
    char type = 'C';  // DBF type letter
    int width = 0;
    int decimals = 0;
};

// Longs: N(precision, 0) for a precision of 1 to 9, else N(10, 0). Doubles: N(precision, scale)
// with the scale cut to 0..15 (6 when unset) and the width raised to fit a sign, a digit, the point
// and the decimals; an unset precision gives width 19. Strings: C(length), length 1..254 (254
// when unset). Dates: D(8). Booleans: L(1).
[[nodiscard]] DbfFieldSpec MapToDbf(const FieldDef& field);

}  // namespace moLib
