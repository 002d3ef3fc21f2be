#pragma once
// Base of the network-wide code separation queries (types 27, 30, 31, 33): the cell pairs that
// reuse a channel and code closer than the isolation distance. The cells of the pairs are drawn,
// each once; every pair as a line between its cells (heads where a neighbour relation runs), and
// the pairs of the selected cells again in red with their distances.
//
// The subject's records are ready pairs ("CI1", "SYN1", "CI2", "SYN2", "Distance" in km) when the
// project has TD-SCDMA relations, else cells grouped by "GROUPINDEX" ("CI1", "SYN1"), of which
// every two of one group are tested. A pair with a cell without position is no violation; a
// distance equal to the limit is none either.

#include "checks/CCellCheckLabelItem.h"
#include "checks/CCellCheckLayer.h"
#include "checks/CodeSeparation.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class CCodeQueryLayer : public CCellCheckLayer {
public:
    CCodeQueryLayer(CGeopane* view, checks::CodeReuse reuse);
    ~CCodeQueryLayer() override;

    // (first CI, second CI) of a pair: (A, B) and (B, A) are two keys.
    using CellSepPair = std::pair<int, int>;

    // The pairs ("[1/3]计算不满足隔离要求的小区对..."), their cells from the project database
    // ("[2/3]绘制小区...") and their lines ("[3/3]创建连线..."), each step under its progress window.
    void InitData(ISubject* subject) override;
    const char* LoadText(ISubject* subject) override;
    // "CellName", "CI", the CellSynIndex field, "MNC", "CUST_LABEL".
    int BuildTableDesc() override;
    // A cell of some pair not met yet.
    bool TakeCellRow(const CellRowSet& rows, std::size_t row) override;
    // The pairs' lines, then those of the selected cells in red.
    void DrawItems() override;
    // The line, its heads only between related cells, its label.
    void DrawItem(CCellCheckItem* item) override;
    // One line per pair, from its second cell to its first, when the lines went since the load.
    void PrepareItems() override;
    // The lines of the selected cells' pairs, each pair once, with "Dis:%.1f(m)"; 0 without a
    // selection (the lines stay as they were).
    int DoSelect() override;

    // The isolation distances, from the configuration.
    void LoadThresholds();
    [[nodiscard]] const std::map<CellSepPair, double>& GetPairs() const { return m_pairs; }
    [[nodiscard]] const std::vector<std::unique_ptr<CCellCheckLabelItem>>& GetSelectedItems() const
    {
        return m_vecSelItems;
    }

private:
    void ComputePairs(ISubject* subject);
    // Both placed and closer than the distance of their relation; d the metres between them.
    bool IsPairTooClose(const CellParamRecord& a, const CellParamRecord& b, double& d);
    // The reuse checked needs a channel in common (the custom groups).
    bool NeedsSharedChannel() const;
    // The cells reuse what the layer checks (a channel in common for the custom groups).
    bool ReuseTogether(const CellParamRecord& a, const CellParamRecord& b) const;
    std::unique_ptr<CCellCheckLabelItem> MakePairItem(int ci1, int ci2);
    // The line of every pair whose cells are on the layer, under the progress window when asked
    // (never while the map is drawn).
    std::vector<std::unique_ptr<CCellCheckItem>> MakePairLines(bool showProgress);
    void SetPairLinks(int ci1, int ci2, CCellCheckLabelItem& item);
    bool IsCellInPairs(int ci) const { return m_pairCells.contains(ci); }

    checks::CodeReuse m_reuse;
    std::vector<std::unique_ptr<CCellCheckLabelItem>> m_vecSelItems;
    checks::IsolationDistances m_distances;
    bool m_bPairRecords = false;
    CString m_strSubjectName;
    CString m_strSynField;
    std::set<int> m_setDrawnCI;
    std::map<CellSepPair, double> m_pairs;
    std::set<int> m_pairCells;
};
