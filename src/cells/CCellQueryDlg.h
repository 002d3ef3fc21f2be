#pragma once
// The modeless cell search window (dialog 3207).

#include "afx/dialogs/CDialog.h"

class CMapMgr;
namespace moLib {
class CMap1Ex;
}

// Not built yet: the search and its results come with the cell search window.
class CCellQueryDlg : public CDialog {
public:
    CCellQueryDlg(CMapMgr* mapMgr, moLib::CMap1Ex* map) : CDialog(3207), m_pMapMgr(mapMgr), m_pMap(map) {}

private:
    CMapMgr* m_pMapMgr;
    moLib::CMap1Ex* m_pMap;
};
