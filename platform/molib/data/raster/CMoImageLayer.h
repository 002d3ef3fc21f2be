#pragma once
// A raster image placed on the map by its world file.

#include "afx/core/CString.h"
#include "molib/core/CMoDispatch.h"
#include "molib/data/raster/WorldFile.h"
#include "molib/geometry/CMoRectangle.h"

#include <memory>
#include <optional>

namespace moLib {

class RasterPyramid;
class RasterSource;

// SetFile reads the image and its world file at once; a layer whose image or world file cannot
// be used has no extent and an error, and the layer collection refuses it.
class CMoImageLayer : public CMoDispatch {
public:
    CMoImageLayer() = default;
    explicit CMoImageLayer(LPDISPATCH object) { AttachDispatch(object); }

    // Accepts "MapObjects2.ImageLayer" only.
    BOOL CreateDispatch(const char* progID);
    void AttachDispatch(LPDISPATCH object);

    [[nodiscard]] CString GetFile() const;
    // Reads the image through the raster source (the default one unless given).
    void SetFile(const char* path);
    void SetFile(const char* path, const RasterSource& source);
    // The file name with extension until a name is set.
    [[nodiscard]] CString GetName() const;
    void SetName(const char* name);
    [[nodiscard]] BOOL GetVisible() const;
    void SetVisible(BOOL visible);
    [[nodiscard]] short GetLayerType() const;
    // A copy; an empty wrapper when the image or its world file cannot be read.
    [[nodiscard]] CMoRectangle GetExtent() const;
    // Why the image cannot be placed; empty when it can.
    [[nodiscard]] CString GetError() const;

    // Drawing side (platform use): the pixels and where they lie; both absent on an error.
    [[nodiscard]] std::shared_ptr<RasterPyramid> GetRaster() const;
    [[nodiscard]] std::optional<WorldFile> GetPlacement() const;
};

}  // namespace moLib
