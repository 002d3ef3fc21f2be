/*
 * Wraps a shared ShapefileDataset in a dispatch object, so that layers and recordsets can work on
 * the same data set.
 */
#include "molib/data/wrappers/CMoGeoDataset.h"

#include "molib/data/shapefile/ShapefileDataset.h"

#include "afx/core/CString.h"

namespace moLib {

namespace {

constexpr std::string_view kProgID = "MapObjects2.GeoDataset";

class GeoDatasetObject : public CDispatchObject {
public:
    explicit GeoDatasetObject(std::shared_ptr<ShapefileDataset> d) : data(std::move(d)) {}
    [[nodiscard]] std::string_view GetProgID() const override { return kProgID; }
    std::shared_ptr<ShapefileDataset> data;
};

}  // namespace

CMoGeoDataset CMoGeoDataset::Make(std::shared_ptr<ShapefileDataset> data)
{
    CMoGeoDataset dataset;
    // Null data leaves the wrapper empty, so a caller can test the result with IsEmpty and GetData
    // has no null pointer from here to return.
    if (data)
        dataset.m_object = std::make_shared<GeoDatasetObject>(std::move(data));
    return dataset;
}

void CMoGeoDataset::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {kProgID});
}

CString CMoGeoDataset::GetName() const
{
    return CString(GetData()->Name());
}

// The reference points into the wrapped object; copy the shared_ptr to keep the data longer than
// that object.
const std::shared_ptr<ShapefileDataset>& CMoGeoDataset::GetData() const
{
    return static_cast<GeoDatasetObject&>(Object()).data;
}

}  // namespace moLib
