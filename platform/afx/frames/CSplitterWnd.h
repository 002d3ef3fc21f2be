#pragma once
// A static splitter: one row of panes (or one column) with user-draggable dividers.
// Column widths follow the ideal sizes set by SetColumnInfo; the last column takes
// what is left. A width of zero hides a column until it is given a width again.

#include <vector>

#include "afx/window/CWnd.h"

struct CCreateContext;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();

    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE, UINT nID = 0xE900);
    BOOL CreateView(int row, int col, const CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const;
    void SetActivePane(int row, int col, CWnd* pWnd = nullptr);
    CWnd* GetActivePane(int* pRow = nullptr, int* pCol = nullptr);

    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    virtual void RecalcLayout();

protected:
    QWidget* CreateWidget(const CREATESTRUCT& cs, QWidget* parent) override;

private:
    int PaneIndex(int row, int col) const { return m_nCols > 1 ? col : row; }
    void ApplySizes();

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<int> m_ideal;
    std::vector<int> m_minimum;
};

// The same splitter under the name the frame code uses.
class CBCGPSplitterWnd : public CSplitterWnd {
    DECLARE_DYNAMIC(CBCGPSplitterWnd)
};
