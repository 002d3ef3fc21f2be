#pragma once
// A data set of a connection: one shapefile set.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"

#include <memory>

namespace moLib {

class ShapefileDataset;

class CMoGeoDataset : public CMoDispatch {
public:
    CMoGeoDataset() = default;
    explicit CMoGeoDataset(LPDISPATCH object) { AttachDispatch(object); }
    [[nodiscard]] static CMoGeoDataset Make(std::shared_ptr<ShapefileDataset> data);

    void AttachDispatch(LPDISPATCH object);
    [[nodiscard]] CString GetName() const;
    [[nodiscard]] const std::shared_ptr<ShapefileDataset>& GetData() const;
};

}  // namespace moLib
