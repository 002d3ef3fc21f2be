/*
 * Steps through the matching cells layer by layer, showing one match for each press. OnFindNext
 * keeps its place between presses in m_nCurrentLayer and the open recordset m_result. m_bNewQuery
 * says that the current layer still has to be searched, m_bNewSearch that the edits must be read
 * and checked first. A change of mode or text goes through ResetSearch, which puts this state back
 * to the start, as FinishPass does after the last layer.
 */
#include "view/CCellQueryDlg.h"

#include "afx/core/ProductCaption.h"
#include "afx/dataexchange/DDX.h"
#include "afx/resources/CResourceHandle.h"
#include "basekit/project/CProject.h"
#include "basekit/util/Numbers.h"
#include "cells/CellSearchFilter.h"
#include "layers/CMapLayerBase.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"
#include "molib/geometry/CMoRectangle.h"

#include <algorithm>

namespace {

constexpr int kTextEdit = 3205;
constexpr int kFindNextButton = 3206;
constexpr int kCellIdEdit = 3207;
constexpr int kModeCombo = 3215;
constexpr int kTextLabel = 3216;
constexpr int kCellIdLabel = 3217;
// A cell narrower than this part of the map's width is zoomed to, with ten times its size
// around it.
constexpr double kZoomRatio = 20.0;
constexpr double kZoomMargin = 10.0;
constexpr short kFlashes = 5;

// The combo box index picks from kTextLabels and is also cast to CellSearchMode, so the order of
// both arrays and the values of the enum must agree.
const char* const kModes[] = {"根据小区CI", "根据小区名称", "根据小区RNCID和CellID"};
const char* const kTextLabels[] = {"小区CI:", "小区名称:", "小区RNCID:"};

bool IsGivenNumber(const CString& text)
{
    return !text.IsEmpty() && IsNumber(text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCellQueryDlg, CDialog)
ON_CBN_SELCHANGE(kModeCombo, &CCellQueryDlg::OnSelchangeMode)
ON_BN_CLICKED(kFindNextButton, &CCellQueryDlg::OnFindNext)
ON_EN_CHANGE(kTextEdit, &CCellQueryDlg::ResetSearch)
ON_EN_CHANGE(kCellIdEdit, &CCellQueryDlg::ResetSearch)
END_MESSAGE_MAP()

CCellQueryDlg::CCellQueryDlg(CMapMgr* mapMgr, moLib::CMap1Ex* map) : CDialog(IDD), m_pMapMgr(mapMgr), m_pMap(map) {}

BOOL CCellQueryDlg::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // Stays in scope across the base call, because the template is looked up during that call.
    CResourceHandle resourceHandle;
    return CDialog::Create(nIDTemplate, pParentWnd);
}

void CCellQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kModeCombo, m_mode);
    DDX_Text(pDX, kTextEdit, m_strText);
    DDX_Text(pDX, kCellIdEdit, m_strCellId);
}

BOOL CCellQueryDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (const char* mode : kModes)
        m_mode.AddString(mode);
    m_mode.SetCurSel(0);
    m_vecLayerNames = m_pMapMgr->GetCellLayerNames();
    // SetCurSel sends no CBN_SELCHANGE, so the label and the CellID controls are set up by a
    // direct call.
    OnSelchangeMode();
    return TRUE;
}

void CCellQueryDlg::OnSelchangeMode()
{
    // GetCurSel gives -1 when nothing is selected; it is raised to 0 to stay inside kTextLabels.
    const int mode = std::max(0, m_mode.GetCurSel());
    SetDlgItemText(kTextLabel, kTextLabels[mode]);
    const int show = mode == static_cast<int>(CellSearchMode::ByRncAndCellId) ? SW_SHOW : SW_HIDE;
    GetDlgItem(kCellIdLabel)->ShowWindow(show);
    GetDlgItem(kCellIdEdit)->ShowWindow(show);
    ResetSearch();
}

void CCellQueryDlg::ResetSearch()
{
    // Only the position and the results are dropped; m_vecLayerNames stays as OnInitDialog read
    // it.
    m_nCurrentLayer = 0;
    m_bNewSearch = true;
    m_bNewQuery = true;
    m_bFoundAny = false;
    m_result = moLib::CMoRecordset();
}

void CCellQueryDlg::Warn(const char* text, int focusId)
{
    MessageBox(text, kProductCaption, MB_ICONWARNING);
    GotoDlgCtrl(GetDlgItem(focusId));
}

BOOL CCellQueryDlg::ValidateInput()
{
    switch (static_cast<CellSearchMode>(m_mode.GetCurSel())) {
    case CellSearchMode::ByCI:
        if (IsGivenNumber(m_strText))
            return TRUE;
        Warn("小区CI设置无效，请输入有效数字！", kTextEdit);
        return FALSE;
    case CellSearchMode::ByName:
        if (!m_strText.IsEmpty())
            return TRUE;
        Warn("请输入查找小区的名称！", kTextEdit);
        return FALSE;
    case CellSearchMode::ByRncAndCellId: {
        // Both edits are checked, so two bad entries bring two warnings and the focus ends on the
        // CellID edit.
        BOOL valid = TRUE;
        if (!IsGivenNumber(m_strText)) {
            Warn("小区RNCID设置无效，请输入有效数字！", kTextEdit);
            valid = FALSE;
        }
        if (!IsGivenNumber(m_strCellId)) {
            Warn("小区CellID设置无效，请输入有效数字！", kCellIdEdit);
            valid = FALSE;
        }
        return valid;
    }
    }
    // Reached when the selection is none of the modes, such as -1 for no selection.
    return FALSE;
}

void CCellQueryDlg::OnOK()
{
    // The base OnOK is not called, as it would end the dialog after a single search.
    OnFindNext();
}

void CCellQueryDlg::OnCancel()
{
    if (g_project->m_bCloseLocked)
        return;
    m_result = moLib::CMoRecordset();
    CDialog::OnCancel();
}

void CCellQueryDlg::OnFindNext()
{
    if (m_bNewSearch) {
        UpdateData(TRUE);
        // Refused input leaves m_bNewSearch set, so the next press reads and checks the edits
        // again.
        if (!ValidateInput())
            return;
    }
    m_bNewSearch = false;
    const CString filter =
        BuildCellSearchFilter(static_cast<CellSearchMode>(m_mode.GetCurSel()), m_strText, m_strCellId);
    // Resumes at the layer of the last match. With two matches in layer A and one in B, three
    // presses show A's first, A's second and B's; the fourth runs off the list and ends in
    // FinishPass. A continue still runs the increment, which marks the next layer for a query.
    for (; m_nCurrentLayer < m_vecLayerNames.size(); ++m_nCurrentLayer, m_bNewQuery = true) {
        if (m_bNewQuery) {
            // The layer may have gone since the window opened.
            CMapLayerBase* layer =
                m_pMapMgr->GetRegistryLayer(LayerRegistryEnum::Cell, m_vecLayerNames[m_nCurrentLayer]);
            // A removed layer and one without a map layer both end as an empty recordset, which
            // the test below passes over.
            moLib::CMoMapLayer mapLayer = layer ? layer->GetMapLayer() : moLib::CMoMapLayer();
            m_result = mapLayer.IsEmpty() ? moLib::CMoRecordset() : mapLayer.SearchExpression(filter);
            if (!m_result.IsEmpty())
                m_result.MoveFirst();
        }
        if (m_result.IsEmpty() || m_result.GetEOF())
            continue;
        m_bNewQuery = false;
        if (const moLib::CMoShape shape = m_result.GetFields().Item(moLib::CMoField::kShapeFieldName).GetShape();
            !shape.IsEmpty())
            ShowMatch(shape);
        // Moves on before returning, so that the next press starts at the following record.
        m_result.MoveNext();
        return;
    }
    FinishPass();
}

void CCellQueryDlg::ShowMatch(const moLib::CMoShape& shape)
{
    moLib::CMoRectangle extent = shape.GetExtent();
    // For a cell 0.01 wide and 0.02 high on a map 0.5 wide, 0.5 exceeds 20 x 0.01, so the margin
    // is -10 x 0.02 = -0.2. A map 0.1 wide fails the test and keeps its scale.
    if (m_pMap->GetExtent().GetWidth() > kZoomRatio * extent.GetWidth()) {
        const double margin = -kZoomMargin * std::max(extent.GetWidth(), extent.GetHeight());
        extent.Inset(margin, margin);
        m_pMap->SetExtent(extent);
    }
    const moLib::CMoPoint centre = shape.GetCenter();
    m_pMap->CenterAt(centre.GetX(), centre.GetY());
    m_pMap->FlashShape(shape, kFlashes);
    m_bFoundAny = true;
}

void CCellQueryDlg::FinishPass()
{
    // The text is chosen first, because ResetSearch clears m_bFoundAny.
    MessageBox(m_bFoundAny ? "已搜索完所有小区图层!" : "当前小区图层中没有找到符合条件的小区", kProductCaption, 0);
    ResetSearch();
}
