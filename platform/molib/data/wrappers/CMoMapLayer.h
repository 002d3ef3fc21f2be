#pragma once
// A vector layer: a data set with a name, visibility, symbol and renderer, and its searches.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"
#include "molib/data/wrappers/CMoGeoDataset.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "molib/geometry/CMoRectangle.h"
#include "molib/geometry/CMoShape.h"

#include <cstdint>

namespace moLib {

enum LayerTypeConstants : short {
    moMapLayer = 0,
    moImageLayer = 1,
};

// Searches return an empty wrapper when the layer has no data set, and an empty recordset when
// nothing matches or the expression does not parse (GetLastSearchError says why). The symbol and
// renderer are held for the drawing side and not looked into here; a renderer is one of the
// renderer objects (value map, class breaks, group, label placer), anything else clears it.
class CMoMapLayer : public CMoDispatch {
public:
    CMoMapLayer() = default;
    explicit CMoMapLayer(LPDISPATCH object) { AttachDispatch(object); }

    // Accepts "MapObjects2.MapLayer" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    // The data set's name until a name is set.
    [[nodiscard]] CString GetName() const;
    void SetName(const char* name);
    [[nodiscard]] BOOL GetVisible() const;
    void SetVisible(BOOL visible);
    [[nodiscard]] short GetLayerType() const { return moMapLayer; }
    // 21 point, 22 line, 23 polygon (0 without a data set).
    [[nodiscard]] long GetShapeType() const;
    // A copy; an empty wrapper when no record has a shape.
    [[nodiscard]] CMoRectangle GetExtent() const;
    [[nodiscard]] CMoRecordset GetRecords() const;
    // Changes whenever a record of the data set is added, changed or deleted; no other data set
    // has the same stamp. 0 without a data set. What is derived from the records holds while it
    // stays.
    [[nodiscard]] std::uint64_t GetChangeStamp() const;

    [[nodiscard]] CMoGeoDataset GetGeoDataset() const;
    void SetGeoDataset(const CMoGeoDataset& dataset);
    // A new layer has a symbol of its own in the next colour of a fixed series, so that new
    // layers stand apart: until another symbol is set it fits the data set's kind (a 4-pixel
    // circle without outline, a 1-pixel line, a solid fill with a black outline).
    [[nodiscard]] LPDISPATCH GetSymbol() const;
    void SetSymbol(LPDISPATCH symbol);
    [[nodiscard]] LPDISPATCH GetRenderer() const;
    void SetRenderer(LPDISPATCH renderer);

    [[nodiscard]] CMoRecordset SearchExpression(const char* expression);
    // method: one of SearchMethod (ShapeSearch.h); expression narrows further unless empty.
    [[nodiscard]] CMoRecordset SearchShape(const CMoShape& shape, long method, const char* expression);
    [[nodiscard]] CMoRecordset SearchByDistance(const CMoShape& shape, double distance, const char* expression);
    [[nodiscard]] CString GetLastSearchError() const;

    // Writes pending changes and lets go of the files, so they can be deleted; the layer's data
    // stays readable but no longer updatable.
    void ReleaseFiles();
};

}  // namespace moLib
