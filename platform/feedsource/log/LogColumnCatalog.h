#pragma once
// Tells the log reader what a column name is: the IE id it carries (or -1 for
// a column the IE table does not know, kept by name), whether it holds text and whether it
// holds integers (identities, channels, codes), which are kept exactly.

#include <string>
#include <string_view>

struct LogColumnSpec {
    int ieId = -1;
    bool text = false;
    bool integer = false;
};

class ILogColumnCatalog {
public:
    virtual ~ILogColumnCatalog() = default;
    virtual LogColumnSpec Describe(std::string_view columnName) const = 0;
    // The column name of an IE id, empty when the table has none.
    virtual std::string NameOf(int ieId) const = 0;
};
