#pragma once
// Base of the network query and verification layers: a cell layer of the cells a check found,
// fed by the query subject of the check's producer, with the cell the check is about (the
// selected cell) added and marked in the field "主/副" (0 the selected cell, 1 the others), and
// the check's relation lines (items) drawn on the tracking layer at every redraw.
//
// Contract of the subclasses: the items are made by PrepareItems, after the base step, only when
// the list is empty, from the layer's subject; they are kept until the next load. While DrawItems
// runs, the lines of every item go to the map as one shape at its end and the labels after them;
// outside it, each drawing goes to the map at once.

#include "cells/CCellLayer.h"
#include "checks/CCellCheckItem.h"
#include "listenkit/ISubject.h"
#include "molib/geometry/CMoPoint.h"
#include "molib/geometry/PathData.h"
#include "molib/symbols/CMoSymbol.h"
#include "molib/symbols/CMoTextSymbol.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CCellCheckLayer : public CCellLayer {
public:
    // Symbols that cannot be made stay empty and draw nothing.
    explicit CCellCheckLayer(CGeopane* view);
    ~CCellCheckLayer() override;

    // ---- loading (CCellCheckLayer.cpp) ---------------------------------------------------

    // The subject's cells, then the selected cell read from the project database (when a cell
    // is selected: its CI, and on GSM layers its LAC, are known), in one batch; the items are
    // made again at the next drawing.
    void InitData(ISubject* subject) override;
    // InitData with that subject (the check's thresholds changed).
    void Reload(ISubject* subject);
    // Check layers do not follow a selection: 1.
    int LocateByMessageID(double x, double y) override;
    // As the cell layer's, and the items go.
    void ClearLineCache() override;
    // 2 (GSM) when the name holds "_GSM", else 1 (TD-SCDMA); worked out once the layer is named.
    int GetProtocolType() override;
    // The cell layer's fields, then "主/副".
    int BuildTableDesc() override;
    // "主/副" of each row: 0 for the selected cell's.
    RowNumbers OwnFieldNumbers(const CString& name, const CellRowSet& rows) override;
    // The cell layer's colours; by "主/副", 0 takes the main cell's colour of the image verify
    // setting and 1 the other cells'.
    COLORREF NewLegendColour(std::size_t entry, const CString& value) override;

    void SetSelectedCI(int ci) { m_nSelCI = ci; }
    [[nodiscard]] int GetSelectedCI() const { return m_nSelCI; }
    void SetSelectedLAC(int lac) { m_nSelLAC = lac; }
    [[nodiscard]] int GetSelectedLAC() const { return m_nSelLAC; }

    // ---- drawing (CCellCheckLayerDraw.cpp) -----------------------------------------------

    // PrepareItems, then DrawItem for every item whose positions are valid and that may show in
    // the view.
    virtual void DrawItems();
    // The item's line and heads (CheckItemGeometry.h) with the line symbol; the heads are left
    // out while the view is too far out for them to show as heads.
    virtual void DrawItem(CCellCheckItem* item);
    // The base's step: the items go when a load made them stale or the features changed since
    // they were made.
    virtual void PrepareItems();
    [[nodiscard]] const std::vector<std::unique_ptr<CCellCheckItem>>& GetItems() const { return m_vecItems; }

    // The text at (x, y) with the text symbol; the item's label at its midpoint.
    void DrawLabelAt(double x, double y, const CString& text);
    void DrawItemLabel(const CCellCheckItem* item, const CString& text);
    // A circle of radius metres around the point with the circle symbol, and its radius line
    // (north when vertical, else east) labelled "半径:%.2f(m)", in the colour given (the line
    // symbol's when none).
    void DrawRadiusCircle(const moLib::CMoPoint& point, double radius, BOOL vertical,
                          std::optional<COLORREF> colour = std::nullopt);

    // Metres between two cells found by CI in the project database; none when either is unknown.
    [[nodiscard]] static std::optional<double> GetCellDistanceByCI(int ci1, int ci2);
    // "Dis:%.1f(m)" of that distance; empty when there is none.
    [[nodiscard]] static CString FormatCellDistance(int ci1, int ci2);

    // The field that marks the selected cell.
    static constexpr const char* kMainField = "主/副";

protected:
    // The layer's subject, through its observer; null without one.
    [[nodiscard]] ISubject* GetSubject() const;
    // each() once per record of the subject, which stands on it.
    template <class Each>
    static void ForEachRecord(ISubject* subject, Each&& each)
    {
        subject->MoveFirst();
        for (bool more = !subject->IsEmpty(); more; more = !subject->IsLastRecord() && subject->MoveNext())
            each();
    }
    // The layer's features in one batch (LoadCells): the TD-SCDMA cells of those CIs, then the
    // records of then when given.
    void LoadCellsOf(const std::set<int>& cis, ISubject* then = nullptr);
    // Appends an item when its positions are valid.
    void AddItem(std::unique_ptr<CCellCheckItem> item);
    // The item's line, with its heads when heads (and the view not too far out for them), in the
    // colour given (the line symbol's when none).
    void DrawItemLine(const CCellCheckItem* item, bool heads, std::optional<COLORREF> colour = std::nullopt);

    moLib::CMoSymbol m_symLine;
    moLib::CMoTextSymbol m_symText;
    moLib::CMoSymbol m_symCircle;
    std::vector<std::unique_ptr<CCellCheckItem>> m_vecItems;
    int m_nSelCI = -255;
    int m_nSelLAC = -255;
    BYTE m_bItemsDirty = 1;

private:
    // The change stamp of the features the items were made from.
    std::uint64_t m_itemsStamp = 0;
    // The TD-SCDMA cells of those CIs from the project database, in blocks of ascending CIs;
    // none without a data mapper or without CIs.
    [[nodiscard]] static std::unique_ptr<ISubject> LoadTdCells(const std::set<int>& cis);
    // The query subject of the selected cell; null when no cell is selected.
    [[nodiscard]] std::unique_ptr<ISubject> SelectedCellSubject();
    // Lines and labels gathered by DrawItems and drawn at its end.
    void FlushDrawing();

    // The lines and labels of the items while DrawItems runs; drawn at once outside it.
    moLib::PathData m_pendingLines;
    std::map<COLORREF, moLib::PathData> m_pendingColouredLines;
    struct PendingLabel {
        double x;
        double y;
        CString text;
    };
    std::vector<PendingLabel> m_pendingLabels;
    bool m_bDrawing = false;
    // The arrow heads are long enough to show at the scale of the last DrawItems.
    bool m_bHeadsShow = true;
};
