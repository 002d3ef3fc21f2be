/*
 * Derives a column's ADO type code, size, precision and scale from its declared SQL type. Split
 * breaks the text into an upper-case base name and the numbers in parentheses, and
 * FieldInfoFromDeclaredType takes the first test that matches them.
 */
#include "basekit/db/AdoTypes.h"

#include <charconv>
#include <string>
#include <string_view>

namespace {

struct TypeText {
    std::string base;  // upper case, without the size part
    int size = -1;  // first number in parentheses
    int scale = -1;  // second number
};

// Stops at the first character that is no digit, so "10,2)" gives 10. Without a number from_chars
// leaves value alone and the result is -1, which callers read as "not given".
int ParseInt(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    int value = -1;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "numeric (10, 2)" gives base NUMERIC, size 10 and scale 2. Without a parenthesis the whole text
// is the base.
TypeText Split(const CString& declared)
{
    TypeText t;
    const std::string& text = declared.str();
    const std::size_t open = text.find('(');
    std::string base = text.substr(0, open);
    for (char& c : base)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    while (!base.empty() && base.back() == ' ')
        base.pop_back();
    t.base = base;
    if (open != std::string::npos) {
        const std::string_view inside = std::string_view(text).substr(open + 1);
        t.size = ParseInt(inside);
        const std::size_t comma = inside.find(',');
        if (comma != std::string_view::npos)
            t.scale = ParseInt(inside.substr(comma + 1));
    }
    return t;
}

bool Has(const std::string& base, std::string_view word)
{
    return base.find(word) != std::string::npos;
}

}  // namespace

CADOFieldInfo FieldInfoFromDeclaredType(const CString& strName, const CString& strDeclaredType)
{
    CADOFieldInfo info;
    info.m_strName = strName;
    const TypeText t = Split(strDeclaredType);
    const auto number = [&](int type, long size, int precision, int scale) {
        info.m_nType = type;
        info.m_lDefinedSize = size;
        info.m_nPrecision = precision;
        info.m_nNumericScale = scale;
    };
    // Precision and scale keep their default of 255.
    const auto text = [&](int type, long size) {
        info.m_nType = type;
        info.m_lDefinedSize = size;
    };
    const std::string& b = t.base;
    // The order of the tests matters: BIGINT and SMALLINT also contain INT and must be caught
    // before the substring test. NUMERIC(10,2) gets precision 10 and scale 2, plain NUMERIC 18 and
    // 0. VARCHAR(50) ends as adVarWChar of size 50, while VARCHAR(MAX) has no numeric size and
    // falls through to adLongVarWChar.
    if (b == "BIGINT" || b == "INT8")
        number(adBigInt, 8, 19, 0);
    else if (b == "SMALLINT" || b == "INT2")
        number(adSmallInt, 2, 5, 0);
    else if (b == "TINYINT" || b == "BYTE")
        number(adUnsignedTinyInt, 1, 3, 0);
    else if (b == "BOOLEAN" || b == "BOOL" || b == "BIT" || b == "YESNO")
        number(adBoolean, 2, 255, 255);
    else if (Has(b, "INT") || b == "LONG" || b == "COUNTER")
        number(adInteger, 4, 10, 0);
    else if (b == "REAL" || b == "SINGLE" || b == "FLOAT4")
        number(adSingle, 4, 7, 255);
    else if (Has(b, "DOUBLE") || Has(b, "FLOAT"))
        number(adDouble, 8, 15, 255);
    else if (b == "NUMERIC" || b == "DECIMAL")
        number(adNumeric, 19, t.size > 0 ? t.size : 18, t.scale >= 0 ? t.scale : 0);
    else if (b == "CURRENCY" || b == "MONEY")
        number(adCurrency, 8, 19, 4);
    else if (Has(b, "DATE") || Has(b, "TIME"))
        number(adDate, 8, 255, 255);
    else if (Has(b, "BLOB") || Has(b, "BINARY"))
        text(adLongVarBinary, 2147483647);
    else if ((Has(b, "CHAR") && !Has(b, "VAR")) && t.size > 0)
        text(adWChar, t.size);
    else if (t.size > 0)
        text(adVarWChar, t.size);  // VARCHAR(n), NVARCHAR(n), TEXT(n)
    else if (b.empty())
        text(adVarWChar, 255);  // an expression without declared type
    else
        text(adLongVarWChar, 536870910);  // TEXT, MEMO, CLOB without a size
    return info;
}
