/*
 * Turns a field description into a DBF column in one pass: the name is cut first, the field's type
 * then picks letter, width and decimals, and last the copied definition takes those numbers back,
 * so that it agrees with the column.
 */
#include "molib/data/shapefile/DbfFieldMapping.h"

#include "molib/data/shapefile/TextCodec.h"

#include "afx/core/Gbk.h"

#include <algorithm>

namespace moLib {

namespace {

constexpr std::size_t kDbfNameBytes = 10;
constexpr int kDefaultDoubleWidth = 19;
constexpr int kDefaultDecimals = 6;
constexpr int kMaxDecimals = 15;
constexpr int kMaxStringWidth = 254;

}  // namespace

DbfFieldSpec MapToDbf(const FieldDef& field)
{
    DbfFieldSpec dbf;
    dbf.def = field;
    // Cut as GBK, where the limit of 10 bytes counts, then turned back to UTF-8: of six two-byte
    // characters five stay.
    dbf.def.name = CString(GbkToUtf8Lossy(afx::TruncateGbk(Utf8ToGbkLossy(field.name.str()), kDbfNameBytes)));
    switch (field.type) {
    case moLong:
        dbf.type = 'N';
        dbf.width = field.precision >= 1 && field.precision <= 9 ? field.precision : 10;
        dbf.decimals = 0;
        break;
    case moDouble:
        dbf.type = 'N';
        dbf.decimals = field.scale < 0 ? kDefaultDecimals : std::min<int>(field.scale, kMaxDecimals);
        // A precision of 5 with a scale of 4 gives max(5, 4 + 3) = 7, just enough for "-1.2345".
        dbf.width = std::max(field.precision > 0 ? field.precision : kDefaultDoubleWidth, dbf.decimals + 3);
        break;
    case moDate:
        dbf.type = 'D';
        dbf.width = 8;
        break;
    case moBoolean:
        dbf.type = 'L';
        dbf.width = 1;
        break;
    default:
        dbf.type = 'C';
        dbf.width = field.length >= 1 ? std::min<int>(field.length, kMaxStringWidth) : kMaxStringWidth;
        break;
    }
    dbf.def.length = static_cast<short>(dbf.width);
    if (dbf.type == 'N') {
        dbf.def.precision = static_cast<short>(dbf.width);
        dbf.def.scale = static_cast<short>(dbf.decimals);
    }
    return dbf;
}

}  // namespace moLib
