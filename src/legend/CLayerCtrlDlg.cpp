/*
 * Lists the map's layers with boxes for visibility, labelling and selection, and offers commands
 * on the selected rows. The boxes are edited in the list and reach the layer settings in OnOK,
 * whereas adding, deleting, reordering and recolouring take effect at once. Commands identify a
 * layer by the name in its row, because row numbers and map indexes can differ. m_pView must be
 * set before the commands run, since Manager goes through it. m_bLegendChanged and the
 * offset-by-tool members keep what happened beyond the single command.
 */
#include "legend/CLayerCtrlDlg.h"

#include "afx/core/CWinApp.h"
#include "afx/dataexchange/DDX.h"
#include "afx/dialogs/CColorDialog.h"
#include "afx/dialogs/CFileDialog.h"
#include "afx/dialogs/MessageBox.h"
#include "afx/resources/CResourceHandle.h"
#include "afx/window/Keyboard.h"
#include "basekit/SystemState.h"
#include "basekit/project/CMapLayerSetting.h"
#include "basekit/project/CProject.h"
#include "legend/CColorConfigDlg.h"
#include "legend/CLabelSettingDlg.h"
#include "legend/CLegendView.h"
#include "legend/COffsetSettingDlg.h"
#include "legend/LegendMapView.h"
#include "mapctl/CMap1Ex.h"
#include "mapmgr/CMapMgr.h"
#include "mapmgr/ShxLayerColour.h"
#include "molib/symbols/CMoSymbol.h"

#include <algorithm>

namespace {
constexpr UINT kTemplateId = 3115;
constexpr int kLayerList = 3149;
constexpr int kAdd = 3151;
constexpr int kDelete = 3152;
constexpr int kExport = 3154;
constexpr int kOffset = 3156;
constexpr int kLabel = 3158;
constexpr int kTop = 3160;
constexpr int kUp = 3163;
constexpr int kDown = 3165;
constexpr int kBottom = 3167;
constexpr int kColour = 3182;
constexpr int kRender = 3186;
constexpr int kVisibleColumn = 0;
constexpr int kLabelColumn = 1;
constexpr int kSelectColumn = 2;
constexpr int kNameColumn = 3;
constexpr int kReplaying = 3;
constexpr const char* kProfileSection = "LayerCtrlDlg";

void Stop(const char* text)
{
    AfxMessageBox(text, MB_OK | MB_ICONSTOP);
}
}  // namespace

BEGIN_MESSAGE_MAP(CLayerCtrlDlg, CDialog)
ON_BN_CLICKED(kAdd, &CLayerCtrlDlg::OnAddLayer)
ON_BN_CLICKED(kDelete, &CLayerCtrlDlg::OnDeleteLayer)
ON_BN_CLICKED(kExport, &CLayerCtrlDlg::OnExportLayer)
ON_BN_CLICKED(kOffset, &CLayerCtrlDlg::OnOffsetLayer)
ON_BN_CLICKED(kLabel, &CLayerCtrlDlg::OnLabelLayers)
ON_BN_CLICKED(kTop, &CLayerCtrlDlg::OnMoveTop)
ON_BN_CLICKED(kUp, &CLayerCtrlDlg::OnMoveUp)
ON_BN_CLICKED(kDown, &CLayerCtrlDlg::OnMoveDown)
ON_BN_CLICKED(kBottom, &CLayerCtrlDlg::OnMoveBottom)
ON_BN_CLICKED(kColour, &CLayerCtrlDlg::OnLayerColor)
ON_BN_CLICKED(kRender, &CLayerCtrlDlg::OnRenderLayers)
ON_NOTIFY(LVN_ITEMCHANGED, kLayerList, &CLayerCtrlDlg::OnItemChanged)
ON_NOTIFY(NM_CLICK, kLayerList, &CLayerCtrlDlg::OnListClick)
ON_WM_CLOSE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CLayerCtrlDlg::CLayerCtrlDlg(CWnd* pParent) : CDialog(kTemplateId, pParent) {}

CMapMgr& CLayerCtrlDlg::Manager() const
{
    return m_pView->GetMapMgr();
}

void CLayerCtrlDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLayerList, m_listLayers);
}

BOOL CLayerCtrlDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_listLayers.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_listLayers.InsertColumn(kVisibleColumn, "可视", LVCFMT_LEFT, 50);
    m_listLayers.InsertColumn(kLabelColumn, "标注", LVCFMT_LEFT, 50);
    m_listLayers.InsertColumn(kSelectColumn, "选择", LVCFMT_LEFT, 50);
    m_listLayers.InsertColumn(kNameColumn, "图层名称", LVCFMT_LEFT, 200);
    // A click on a box of a selected row applies to every selected row.
    m_listLayers.EnableKeepMultiSelectStatus(TRUE);
    // The columns must exist before the rows are filled. The layout is applied once directly,
    // because RestoreSize brings on OnSize only if the stored size differs from the current one.
    FillLayerList();
    UpdateButtons();
    ArrangeControls();
    RestoreSize();
    return TRUE;
}

void CLayerCtrlDlg::ArrangeControls()
{
    constexpr int kButtons[] = {kAdd, kDelete, kExport, kOffset, kLabel, kColour, kRender};
    constexpr int kOrder[] = {kTop, kUp, kDown, kBottom};
    constexpr int kControlGroup = 3189;
    constexpr int kOrderGroup = 3190;
    constexpr int kWidth = 75;
    constexpr int kHeight = 23;
    // WM_SIZE can arrive while controls are still missing, so nothing moves unless all of them
    // exist; the code below uses the GetDlgItem results unchecked.
    for (const int id : {kLayerList, kControlGroup, kOrderGroup, static_cast<int>(IDOK)})
        if (!GetDlgItem(id))
            return;
    for (const int id : kButtons)
        if (!GetDlgItem(id))
            return;
    for (const int id : kOrder)
        if (!GetDlgItem(id))
            return;
    CRect client;
    GetClientRect(&client);
    GetDlgItem(kControlGroup)->MoveWindow(client.right - 95, client.top + 5, 85, 216);
    GetDlgItem(kOrderGroup)->MoveWindow(client.left + 5, client.bottom - 53, 330, 48);
    // Seven buttons at a pitch of 28 start at 20 and end at 20 + 6 * 28 + 23 = 211, inside the
    // group box that spans 5 to 221. Another button would need a taller box.
    int y = client.top + 20;
    for (const int id : kButtons) {
        GetDlgItem(id)->MoveWindow(client.right - 90, y, kWidth, kHeight);
        y += kHeight + 5;
    }
    int x = client.left + 10;
    for (const int id : kOrder) {
        GetDlgItem(id)->MoveWindow(x, client.bottom - 38, kWidth, kHeight);
        x += kWidth + 5;
    }
    GetDlgItem(IDOK)->MoveWindow(client.right - 90, client.bottom - 38, kWidth, kHeight);
    m_listLayers.MoveWindow(client.left + 10, client.top + 10, client.Width() - 115, client.Height() - 70);
    CRect list;
    m_listLayers.GetClientRect(&list);
    // The name column takes the width the box columns leave: 400 - 3 * 50 = 250 for a list 400
    // wide, and never less than 50.
    int others = 0;
    for (const int column : {kVisibleColumn, kLabelColumn, kSelectColumn})
        others += m_listLayers.GetColumnWidth(column);
    m_listLayers.SetColumnWidth(kNameColumn, std::max(list.Width() - others, 50));
}

void CLayerCtrlDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    ArrangeControls();
    Invalidate();
}

void CLayerCtrlDlg::RestoreSize()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CRect window;
    GetWindowRect(&window);
    const int width = static_cast<int>(app->GetProfileInt(kProfileSection, "nWidth", window.Width()));
    const int height = static_cast<int>(app->GetProfileInt(kProfileSection, "nHeight", window.Height()));
    // SWP_NOMOVE makes the two zeros irrelevant. The size is the outer one that SaveSize reads
    // with GetWindowRect, so it does not drift from one run to the next.
    SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
}

void CLayerCtrlDlg::SaveSize()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    CRect window;
    GetWindowRect(&window);
    app->WriteProfileInt(kProfileSection, "nWidth", window.Width());
    app->WriteProfileInt(kProfileSection, "nHeight", window.Height());
}

void CLayerCtrlDlg::OnDestroy()
{
    // Saved before the base handler, while the window still has a rectangle to ask for.
    SaveSize();
    CDialog::OnDestroy();
}

// Rebuilds the rows in map order from the stored settings, so a refill shows those and not ticks
// made in the list since.
void CLayerCtrlDlg::FillLayerList()
{
    m_listLayers.DeleteAllItems();
    if (!m_pView)
        return;
    for (int i = 0; i < Manager().GetMapLayerCount(); ++i) {
        const CString name = Manager().GetMapLayerName(i);
        const CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(name);
        if (!setting)
            continue;
        const int row = m_listLayers.InsertItem(m_listLayers.GetItemCount(), "");
        m_listLayers.SetItemText(row, kNameColumn, name);
        m_listLayers.SetCheckbox(row, kVisibleColumn, setting->GetLayerVisibility() ? 1 : 0);
        // -1 marks an image layer as having no label box; the click, label and OK handlers test
        // for a negative state before they use it.
        m_listLayers.SetCheckbox(row, kLabelColumn,
                                 setting->GetLayerType() == MapLayerImage ? -1 : (setting->GetIsLabeled() ? 1 : 0));
        m_listLayers.SetCheckbox(row, kSelectColumn, setting->GetLayerSelected() ? 1 : 0);
    }
}

CString CLayerCtrlDlg::RowName(int row) const
{
    return m_listLayers.GetItemText(row, kNameColumn);
}

std::vector<int> CLayerCtrlDlg::SelectedRows() const
{
    std::vector<int> rows;
    for (POSITION pos = m_listLayers.GetFirstSelectedItemPosition(); pos;)
        rows.push_back(m_listLayers.GetNextSelectedItem(pos));
    // Callers depend on ascending order: front() is the topmost row, and OnDeleteLayer walks
    // backwards from the bottom.
    std::sort(rows.begin(), rows.end());
    return rows;
}

BOOL CLayerCtrlDlg::IsBusinessLayer(const CString& name) const
{
    return Manager().IsDataLayer(name) || Manager().IsAnalysisLayer(name);
}

// The first selected row decides for the whole selection. What depends on it is switched off
// first, so an empty selection or a layer without a setting leaves just Add and OK enabled here.
// kRender is not touched, because that command works without a selection.
void CLayerCtrlDlg::UpdateButtons()
{
    const std::vector<int> rows = SelectedRows();
    const CString name = rows.empty() ? CString() : RowName(rows.front());
    const bool usable = !rows.empty() && g_project->GetMapLayerSettingByName(name);
    const auto enable = [this](int id, bool on) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(on ? TRUE : FALSE);
    };
    for (const int id : {kDelete, kExport, kOffset, kLabel, kTop, kUp, kDown, kBottom, kColour})
        enable(id, false);
    enable(kAdd, true);
    enable(IDOK, true);
    if (!usable)
        return;
    const bool business = IsBusinessLayer(name);
    const bool single = rows.size() == 1;
    enable(kDelete, true);
    enable(kExport, business && single);
    // The visible box in the list counts here, even if OnOK has not stored it yet.
    enable(kOffset, business && single && m_listLayers.GetCheckbox(rows.front(), kVisibleColumn) == 1);
    enable(kColour, !business);
    for (const int id : {kTop, kUp, kDown, kBottom})
        enable(id, true);
    enable(kLabel, m_listLayers.GetCheckbox(rows.front(), kLabelColumn) == 1);
}

void CLayerCtrlDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    UpdateButtons();
    *pResult = 0;
}

void CLayerCtrlDlg::OnListClick(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    UpdateButtons();
    CPoint point;
    GetCursorPos(&point);
    m_listLayers.ScreenToClient(&point);
    LVHITTESTINFO hit{};
    hit.pt = point;
    m_listLayers.SubItemHitTest(&hit);
    if (hit.iItem < 0 || hit.iSubItem > kSelectColumn)
        return;
    const int state = m_listLayers.GetCheckbox(hit.iItem, hit.iSubItem);
    if (state < 0)
        return;
    // Set ahead of the selection test, so a visibility click on an unselected row counts as well.
    if (hit.iSubItem == kVisibleColumn)
        m_bLegendChanged = TRUE;
    const std::vector<int> rows = SelectedRows();
    // A click outside the selection stays with its own row; otherwise the clicked row's state is
    // copied to all selected rows, skipping those without a box.
    if (std::find(rows.begin(), rows.end(), hit.iItem) == rows.end())
        return;
    for (const int row : rows)
        if (m_listLayers.GetCheckbox(row, hit.iSubItem) >= 0)
            m_listLayers.SetCheckbox(row, hit.iSubItem, state);
    // The copied states may have changed the first row's visible or label box, on which Offset and
    // Label depend.
    UpdateButtons();
}

void CLayerCtrlDlg::OnOK()
{
    for (int row = 0; row < m_listLayers.GetItemCount(); ++row) {
        CMapLayerSetting* setting = g_project->GetMapLayerSettingByName(RowName(row));
        if (!setting)
            continue;
        setting->SetLayerVisibility(m_listLayers.GetCheckbox(row, kVisibleColumn) == 1);
        // An image layer has no label box, so its stored flag is kept.
        if (m_listLayers.GetCheckbox(row, kLabelColumn) >= 0)
            setting->SetIsLabeled(m_listLayers.GetCheckbox(row, kLabelColumn) == 1);
        setting->SetLayerSelected(m_listLayers.GetCheckbox(row, kSelectColumn) == 1);
    }
    EndDialog(IDOK);
}

void CLayerCtrlDlg::OnClose()
{
    // Closing the window keeps the box changes, exactly like OK.
    OnOK();
}

void CLayerCtrlDlg::SelectOnly(int row)
{
    // Index -1 addresses every item, so this clears the old selection; an out-of-range row then
    // leaves nothing selected.
    m_listLayers.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row < 0 || row >= m_listLayers.GetItemCount())
        return;
    m_listLayers.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listLayers.EnsureVisible(row, FALSE);
}

void CLayerCtrlDlg::OnAddLayer()
{
    m_listLayers.SetFocus();
    // The row's own name: list rows are not the control's indexes (layers without a setting are
    // not listed).
    const std::vector<int> rows = SelectedRows();
    const CString remembered = rows.empty() ? CString() : RowName(rows.front());
    m_pView->OnMapToolsOpenMap();
    FillLayerList();
    for (int row = 0; row < m_listLayers.GetItemCount(); ++row) {
        if (!remembered.IsEmpty() && RowName(row) == remembered) {
            SelectOnly(row);
            break;
        }
    }
    m_bLegendChanged = TRUE;
}

void CLayerCtrlDlg::OnDeleteLayer()
{
    std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        Stop("请先选择图层!");
        return;
    }
    if (g_eSysState == kReplaying) {
        Stop("系统正在回放，不能删除图层!");
        return;
    }
    // Bottom up, so the row numbers still to be processed stay valid: with rows 1 and 3, deleting
    // 1 first would turn 3 into 2.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const CString name = RowName(*row);
        if (Manager().RemoveLayer(name, FALSE) && m_pView->GetLegendViewPtr())
            m_pView->GetLegendViewPtr()->RemoveLayer(name);
        m_listLayers.DeleteItem(*row);
        m_bLegendChanged = TRUE;
    }
    if (m_listLayers.GetItemCount() > 0) {
        // The row above the topmost deleted one keeps its number through the deletions; if row 0
        // was deleted, the new first row is selected.
        const int above = rows.front() - 1;
        SelectOnly(above >= 0 && above < m_listLayers.GetItemCount() ? above : 0);
    }
}

void CLayerCtrlDlg::OnExportLayer()
{
    m_listLayers.SetFocus();
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    const CString name = RowName(rows.front());
    if (!IsBusinessLayer(name) || !Manager().FindLayer(name)) {
        Stop("非业务图层，不支持导出功能!");
        return;
    }
    CFileDialog dialog(FALSE, "shp", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLESIZING,
                       "图层文件(*.shp)|*.shp||", this);
    // The layer is looked up again because it could have gone while the file dialog was open.
    if (dialog.DoModal() != IDOK || !Manager().FindLayer(name))
        return;
    const bool copied = Manager().CopyLayerFiles(name, dialog.GetPathName(), TRUE).IsEmpty();
    AfxMessageBox(copied ? "图层输出成功!" : "复制图层文件失败!", MB_OK | MB_ICONEXCLAMATION);
}

void CLayerCtrlDlg::OnOffsetLayer()
{
    if (g_eSysState == kReplaying) {
        Stop("系统正在回放，不能偏移图层!");
        return;
    }
    m_listLayers.SetFocus();
    const std::vector<int> rows = SelectedRows();
    CMapLayerSetting* setting = rows.empty() ? nullptr : g_project->GetMapLayerSettingByName(RowName(rows.front()));
    if (!setting)
        return;
    // The name is copied and the setting fetched anew after the dialog, so no setting pointer is
    // relied on across its message loop.
    const CString name = setting->GetLayerName();
    CResourceHandle resourceHandle;
    COffsetSettingDlg dialog(this);
    dialog.SetOffset(static_cast<int>(setting->GetOffsetX()), static_cast<int>(setting->GetOffsetY()));
    if (dialog.DoModal() != IDOK || !(setting = g_project->GetMapLayerSettingByName(name)))
        return;
    // The offset is left to a tool: the layer's name is kept and this dialog closes through OnOK,
    // which also stores the boxes.
    if (dialog.IsOffsetByTool()) {
        m_bOffsetByTool = TRUE;
        m_strOffsetLayer = name;
        OnOK();
        return;
    }
    m_bOffsetByTool = FALSE;
    int x = 0;
    int y = 0;
    dialog.GetOffset(x, y);
    setting->SetOffsetX(x);
    setting->SetOffsetY(y);
}

void CLayerCtrlDlg::OnLabelLayers()
{
    m_listLayers.SetFocus();
    // The selected rows that can be labelled (raster images cannot).
    std::vector<CString> names;
    for (const int row : SelectedRows())
        if (m_listLayers.GetCheckbox(row, kLabelColumn) >= 0)
            names.push_back(RowName(row));
    CResourceHandle resourceHandle;
    CLabelSettingDlg dialog(this);
    dialog.SetLayers(&Manager(), names);
    // The result needs no check: the label dialog writes the settings itself on OK and leaves them
    // alone on cancel.
    dialog.DoModal();
}

// Moves a row by deleting and reinserting it, so its state is read before the deletion. The target
// counts after the removal: in A, B, C, D, moving 1 to 3 first leaves A, C, D and then inserts B
// at 3, the end. The row's selection is lost, which is why the callers finish with SelectOnly.
void CLayerCtrlDlg::MoveRow(int from, int to)
{
    const int visible = m_listLayers.GetCheckbox(from, kVisibleColumn);
    const int labelled = m_listLayers.GetCheckbox(from, kLabelColumn);
    const int selectable = m_listLayers.GetCheckbox(from, kSelectColumn);
    const CString name = RowName(from);
    m_listLayers.DeleteItem(from);
    const int row = m_listLayers.InsertItem(to, "");
    m_listLayers.SetItemText(row, kNameColumn, name);
    m_listLayers.SetCheckbox(row, kVisibleColumn, visible);
    m_listLayers.SetCheckbox(row, kLabelColumn, labelled);
    m_listLayers.SetCheckbox(row, kSelectColumn, selectable);
}

// Moves only the topmost selected row. The map's layers move by map index and the list by row, and
// both must change together to keep the same order.
void CLayerCtrlDlg::MoveToEdge(bool top)
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    const int index = Manager().GetMapLayerIndex(RowName(rows.front()));
    if (index < 0)
        return;
    moLib::CMoLayers& layers = m_pView->GetMapPtr()->GetLayers();
    if (top)
        layers.MoveToTop(static_cast<short>(index));
    else
        layers.MoveToBottom(static_cast<short>(index));
    const int row = top ? 0 : m_listLayers.GetItemCount() - 1;
    MoveRow(rows.front(), row);
    m_listLayers.SetFocus();
    SelectOnly(row);
    m_bLegendChanged = TRUE;
}

void CLayerCtrlDlg::OnMoveTop()
{
    MoveToEdge(true);
}

void CLayerCtrlDlg::OnMoveBottom()
{
    MoveToEdge(false);
}

// Shifts the selected rows by one place, starting at the side they move towards, so that a row's
// target has been vacated or marked as blocked by the time it is handled. One row is left selected
// at the end.
void CLayerCtrlDlg::MoveSelected(int step)
{
    std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    if (step > 0)
        std::reverse(rows.begin(), rows.end());
    // The first place a row may not enter: beyond the list, or a selected row that stayed.
    int blocked = step > 0 ? m_listLayers.GetItemCount() : -1;
    int lastTaken = rows.back();
    for (const int row : rows) {
        // Moving rows 0, 1 and 3 up in a list of four: row 0 would reach -1 and stays, which
        // blocks 0; row 1 then stays too; row 3 moves to 2. Without the block, row 1 would trade
        // places with row 0 although both are selected.
        const int target = row + step;
        if (target == blocked) {
            blocked = row;
            lastTaken = row;
            continue;
        }
        const int index = Manager().GetMapLayerIndex(RowName(row));
        // The destination is the map index of the layer shown in the target row, so one step also
        // passes layers that are in the map but not listed.
        const int other = Manager().GetMapLayerIndex(RowName(target));
        if (index < 0 || other < 0) {
            blocked = row;
            continue;
        }
        m_pView->GetMapPtr()->GetLayers().MoveTo(static_cast<short>(index), static_cast<short>(other));
        MoveRow(row, target);
        lastTaken = target;
        m_bLegendChanged = TRUE;
    }
    m_listLayers.SetFocus();
    SelectOnly(lastTaken);
}

void CLayerCtrlDlg::OnMoveUp()
{
    MoveSelected(-1);
}

void CLayerCtrlDlg::OnMoveDown()
{
    MoveSelected(+1);
}

// Colours the layer on the map and saves the colour in the .shx beside its .shp. FALSE means that
// the layer or its files are missing or that the write failed; in the last case the map symbol
// already has the new colour.
BOOL CLayerCtrlDlg::SetLayerColor(const CString& name, COLORREF colour)
{
    moLib::CMoMapLayer layer = Manager().GetMapLayer(name);
    const CString path = Manager().GetLayerFilePath(name);
    if (layer.IsEmpty() || path.GetLength() < 3 || !CMapMgr::ShapeFilesExist(path))
        return FALSE;
    moLib::CMoSymbol(layer.GetSymbol()).SetColor(colour);
    Manager().WaitForLayerFiles(name);  // a write in the background would replace the .shx
    CString shx = path.Left(path.GetLength() - 3);
    // The extension follows the case of the original: roads.shp gives roads.shx, and ROADS.SHP
    // gives ROADS.SHX.
    shx += path.Right(3) == "SHP" ? "SHX" : "shx";
    return WriteShxLayerColour(shx, colour);
}

void CLayerCtrlDlg::OnLayerColor()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    CColorDialog dialog;
    if (dialog.DoModal() != IDOK)
        return;
    bool failed = false;
    for (const int row : rows) {
        const CString name = RowName(row);
        if (IsBusinessLayer(name))
            continue;
        // The call stands before the test of failed, so an earlier failure does not skip the
        // remaining layers, and one message at the end covers them all.
        failed = !SetLayerColor(name, dialog.GetColor()) || failed;
        m_pView->GetMapPtr()->Refresh();
    }
    if (failed)
        Stop("图层颜色保存失败!");
}

void CLayerCtrlDlg::OnRenderLayers()
{
    CResourceHandle resourceHandle;
    CColorConfigDlg dialog(this);
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<CString> plain;
    for (int i = 0; i < Manager().GetMapLayerCount(); ++i) {
        const CString name = Manager().GetMapLayerName(i);
        // Names without a map layer are left out, so they take no step of the ramp.
        if (!Manager().GetMapLayer(name).IsEmpty() && !IsBusinessLayer(name))
            plain.push_back(name);
    }
    const int m = static_cast<int>(plain.size());
    const COLORREF s = dialog.m_crStart;
    const COLORREF e = dialog.m_crEnd;
    // Steps from the end colour towards the start: with red from 141 to 22 and m = 4, the layers
    // get 22, 51, 81 and 111. The start itself would come at i = m, one past the last layer. m is
    // not zero when it divides, because the lambda is called only inside the loop, which an empty
    // list skips.
    const auto channel = [m](int start, int end, int i) { return end - i * (end - start) / m; };
    bool failed = false;
    for (int i = 0; i < m; ++i) {
        const COLORREF colour = RGB(channel(GetRValue(s), GetRValue(e), i), channel(GetGValue(s), GetGValue(e), i),
                                    channel(GetBValue(s), GetBValue(e), i));
        failed = !SetLayerColor(plain[static_cast<std::size_t>(i)], colour) || failed;
    }
    m_pView->GetMapPtr()->Refresh();
    if (failed)
        Stop("图层颜色保存失败!");
}
