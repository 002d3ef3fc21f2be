#pragma once
// What the map view asks of the frame that hosts it: the tool its bars mark as current, its status
// bar, the combo boxes of its zone and cell-cover bars and whether the map is its active pane. The
// frame (frame/CMapFrame) implements it, so that the view stands below the frame without
// including it; CMapFrame says what each does.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

class CComboBox;

class MapFrameServices {
public:
    [[nodiscard]] virtual int GetCurToolID() const = 0;
    virtual void SetCurToolID(int id) = 0;
    // The text of a status bar pane, painted at once or with the bar's next paint.
    virtual void UpdateStatusBar(int pane, CString text) = 0;
    virtual void SetStatusPaneText(int pane, const CString& text, BOOL update) = 0;
    virtual CComboBox* GetZoneComboList() = 0;
    virtual CComboBox& GetCellCoverComboList() = 0;
    virtual BOOL IsMapPaneActive() = 0;

protected:
    ~MapFrameServices() = default;
};
