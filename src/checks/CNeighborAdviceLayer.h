#pragma once
// The neighbour advice of one serving TD cell (type 36), from the statistics of the stream of the
// neighbour optimisation layer: a line from each advised neighbour to the serving cell, styled by
// its kind (AdviceKinds.h), and a black circle of the serving cell's neighbour radius. Advice is
// added or withdrawn by hand (EditRelation); the statistics are read once per layer and the
// edits kept in them.
//
// An advice is drawable when it names its neighbour's CI and, for a GSM neighbour, its LAC. Whether
// a serving cell's advice concerns GSM neighbours is decided per serving cell, by its advice.

#include "checks/CCellCheckLayer.h"
#include "feedsource/analysis/CCellInfoStatResult.h"

#include <vector>

class CNeighborAdviceLine : public CCellCheckItem {
public:
    using CCellCheckItem::CCellCheckItem;

    CString m_strAdvice;
};

class CNeighborAdviceLayer : public CCellCheckLayer {
public:
    explicit CNeighborAdviceLayer(CGeopane* view) : CCellCheckLayer(view) {}

    // The features (the advised neighbours' sectors and the serving cell's) of the selected cell,
    // drawn with the layer's setting applied; the statistics are fetched first when the layer has
    // none. Nothing changes without them.
    void LoadAdvice();
    // Withdraws the advice for that neighbour of the serving cell (1), or adds a manual advice
    // (0); -1 without statistics of the serving cell or with a LAC that does not fit its
    // network (a LAC for TD-SCDMA, none for GSM).
    int EditRelation(int servingCI, int neighbourCI, int neighbourLAC);

    // Every sector in the map layer's own symbol, through a group renderer that labels join
    // without hiding the sectors: as loaded and as reopened from the file.
    void InitRender() override;
    // The circle, then each line in its kind's style.
    void DrawItems() override;
    void DrawItem(CCellCheckItem* item) override;
    // One line per drawable advice whose cells a visible cell layer holds.
    void PrepareItems() override;

    [[nodiscard]] double GetNeighbourRadius() const { return m_dNeighbourRadius; }

private:
    // The statistics of the serving cell; null when none.
    CCellInfoStatResult* FindEntry(int servingCI);
    void LoadFeatures(const CCellInfoStatResult& entry);
    static bool IsDrawable(const Struct_NeighborCellAdvice& advice);
    static bool IsGsmEntry(const CCellInfoStatResult& entry);

    double m_dNeighbourRadius = 0;
    moLib::CMoPoint m_shpSelected;
    std::vector<CCellInfoStatResult> m_vecStatResults;
};
