#pragma once
// "ToolInfo": a click on a cell drawn by a cell layer or by a frequency/code query or
// verification layer opens the modeless cell information window for that cell.

#include "mapctl/CMoToolEx.h"

#include <memory>

class CDlgToolBaseInfo;
class CMapMgr;

class CMoToolInfo : public moLib::CMoToolEx {
public:
    CMoToolInfo();
    ~CMoToolInfo() override;

    CString GetToolName() override;
    // Any button but the right one: the topmost visible candidate layer with a cell under the
    // click (within an eightieth of the shown width) fills the window with its last such cell,
    // read as the network of that layer. A click on no cell leaves the window as it is.
    void OnMouseDownInMap(short button, short shift, long x, long y) override;
    // The cross.
    void SetCursor() override;

    // The layer manager the cells are found in (not owned).
    void SetMapMgr(CMapMgr* mapMgr) noexcept { m_pMapMgr = mapMgr; }
    // The window once a cell was identified; null before.
    [[nodiscard]] CDlgToolBaseInfo* GetInfoDlg() const noexcept { return m_pInfoDlg.get(); }

    static CString ToolName();
    static moLib::CMoToolEx* CreateTool();

private:
    // The window, made again when the user closed it; null when it cannot be made.
    CDlgToolBaseInfo* InfoDlg();

    std::unique_ptr<CDlgToolBaseInfo> m_pInfoDlg;
    CMapMgr* m_pMapMgr = nullptr;
};
