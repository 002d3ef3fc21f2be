#pragma once
// The predefined drive route: a line layer of route polylines and a point layer of their numbered
// vertices. Records of a stream without positions can be spread along it.

#include "drivetest/CMoRouteLayerSetting.h"
#include "molib/data/wrappers/CMoMapLayer.h"
#include "molib/geometry/CMoLine.h"
#include "molib/geometry/CMoPoint.h"

#include <vector>

class CGeopane;

namespace moLib {
class CMap1Ex;
}

// One segment of the route: its share of the whole route's length and its two ends.
struct Line_Ratio {
    float ratio = 0;
    moLib::CMoPoint start;
    moLib::CMoPoint end;
};

class CRouteLayer {
public:
    explicit CRouteLayer(CGeopane* view);

    // The two layers; the names "Route_Point" and "Route_Line", or those of name.
    void Init(moLib::CMoMapLayer pointLayer, moLib::CMoMapLayer lineLayer);
    void Init(moLib::CMoMapLayer pointLayer, moLib::CMoMapLayer lineLayer, moLib::CMap1Ex* map);
    void Init(moLib::CMoMapLayer pointLayer, moLib::CMoMapLayer lineLayer, const CString& name);
    // Vertex markers numbered by their "ID" and the line in the setting's colour; a message when
    // the renderer cannot be made.
    void DoRender();
    // The route lines and vertex counts from the line layer; false (and none) on a failure.
    bool ReadRoute();
    // Stores a route line and its vertices; false without both layers or on a failure.
    bool AddRoute(const moLib::CMoLine& line);
    // Deletes every route; false when the records cannot be deleted.
    bool ClearRecordSet();
    // The line layer is missing or empty.
    bool IsEmpty() const;
    // The route line last read or added; the first record's while there is none.
    moLib::CMoLine GetRouteLine();
    // The route line holding the vertex (all routes' vertices numbered from 0); the current line
    // without route lines or for a vertex beyond them.
    moLib::CMoLine GetRouteLine(int pointIndex);
    int GetRouteNumber(int pointIndex) const;
    int GetPointNumber(int pointIndex) const;
    // Appends every segment of every route with its share of the route's total length.
    void GetLineRatio(std::vector<Line_Ratio>& segments);

    [[nodiscard]] const CString& GetPointLayerName() const { return m_strPointLayerName; }
    [[nodiscard]] const CString& GetLineLayerName() const { return m_strLineLayerName; }
    [[nodiscard]] int GetTotalPoints() const { return m_nTotalPoints; }
    CMoRouteLayerSetting& GetSetting() { return m_setting; }

private:
    moLib::CMoMapLayer m_pointLayer;
    moLib::CMoMapLayer m_lineLayer;
    moLib::CMap1Ex* m_pMap;
    moLib::CMoLine m_curLine;
    CMoRouteLayerSetting m_setting;
    CString m_strPointLayerName;
    CString m_strLineLayerName;
    std::vector<moLib::CMoLine> m_vecRouteLines;
    std::vector<int> m_vecPointCounts;
    int m_nTotalPoints = 0;
};
