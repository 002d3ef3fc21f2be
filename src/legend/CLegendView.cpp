/*
 * Hosts the legend tree in a form view and passes the layer operations on to it unchanged. The
 * data exchange binds the tree control, the initial update then hands it the map view, initialises
 * it and registers its drop target, and resizing keeps it filling the pane.
 */
#include "legend/CLegendView.h"

#include "afx/dataexchange/DDX.h"

namespace {
constexpr UINT kFormId = 3104;
constexpr int kTreeId = 3136;
}  // namespace

IMPLEMENT_DYNCREATE(CLegendView, CFormView)

BEGIN_MESSAGE_MAP(CLegendView, CFormView)
ON_WM_SIZE()
END_MESSAGE_MAP()

CLegendView::CLegendView() : CFormView(kFormId) {}
CLegendView::~CLegendView() = default;

void CLegendView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, kTreeId, m_wndLegend);
}

void CLegendView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    m_wndLegend.m_pMapView = m_pMapView;
    m_wndLegend.Init();
    m_wndLegend.m_dropTarget.Register(&m_wndLegend);
}

void CLegendView::OnSize(UINT nType, int cx, int cy)
{
    CFormView::OnSize(nType, cx, cy);
    // The form can be sized before the data exchange has attached the tree.
    if (!GetSafeHwnd() || !m_wndLegend.GetSafeHwnd())
        return;
    // The tree's left and top borders lie just outside the pane.
    CRect client;
    GetClientRect(&client);
    // For a 200 by 300 client area the size is 202 by 302 from -2, so the right and bottom edges
    // still meet the pane's.
    m_wndLegend.SetWindowPos(nullptr, client.left - 2, client.top - 2, client.Width() + 2, client.Height() + 2,
                             SWP_NOZORDER);
}

void CLegendView::RebuildAll()
{
    m_wndLegend.RebuildAll();
}

void CLegendView::UpdateLayer(CString layerName)
{
    m_wndLegend.UpdateLayer(layerName);
}

void CLegendView::RemoveLayer(CString layerName)
{
    m_wndLegend.RemoveLayer(layerName);
}

void CLegendView::SetLayerCheck(CString layerName, BOOL check)
{
    m_wndLegend.SetLayerCheck(layerName, check);
}

void CLegendView::SelectLayer(CString layerName)
{
    m_wndLegend.SelectLayer(layerName);
}
