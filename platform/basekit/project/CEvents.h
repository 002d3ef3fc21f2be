#pragma once
// CEvents: a project's event table. Each event has a unique name and id and the number of
// the bitmap that marks it on the map (0: no bitmap).

#include "afx/core/CString.h"
#include "afx/core/Types.h"

#include <map>
#include <unordered_map>

struct struct_EVENTITEM {
    CString m_strName;
    int m_nID = -1;
    int m_nBmpID = 0;
    bool m_bModify = false;  // changed by the user since the table was loaded

    friend bool operator==(const struct_EVENTITEM&, const struct_EVENTITEM&) = default;
};

class CEvents {
public:
    // Adds a copy; false when the name or the id is taken or the name is empty.
    bool AddEvent(const struct_EVENTITEM& item);
    void Clear();

    // Every event keyed by its id, in ascending id order.
    [[nodiscard]] const std::map<int, struct_EVENTITEM>& GetAllEvents() const { return m_mapEvents; }
    // The table's own record (exact name), null when absent.
    [[nodiscard]] struct_EVENTITEM* GetEventByEventName(const CString& strName);
    [[nodiscard]] const struct_EVENTITEM* GetEventByEventName(const CString& strName) const;
    // Copies the record into `item`; FALSE when absent.
    BOOL GetEventItem(const CString& strName, struct_EVENTITEM& item) const;
    // -1 when absent.
    [[nodiscard]] int GetEventID(const CString& strName) const;
    // 0 when absent.
    [[nodiscard]] int GetEventBmpID(const CString& strName) const;
    BOOL SetEventBmpID(const CString& strName, int nBmpID);
    BOOL SetEventModify(const CString& strName, bool bModify);

private:
    std::map<int, struct_EVENTITEM> m_mapEvents;
    std::unordered_map<CString, int> m_idByName;
};
