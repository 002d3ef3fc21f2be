#pragma once
// The layer factory: for every layer type, the class of its layer object, the manager's registry
// that keeps it, whether it can be made over an existing shapefile and whether the host can ask
// for its observer. This table is the one place that knows these facts.

#include "layers/LayerRegistryEnum.h"
#include "layers/MapLayerTypeEnum.h"

#include <memory>
#include <optional>

class CGeopane;
class CMapLayerBase;

// A new layer object of the type's class, owned by the caller, made with the view; null for a
// type without a class (among them every value outside 0-54).
[[nodiscard]] std::unique_ptr<CMapLayerBase> CreateLayerObject(MapLayerTypeEnum type, CGeopane* view);
// The registry that keeps layers of the type; none for a type without a class.
[[nodiscard]] std::optional<LayerRegistryEnum> GetLayerRegistry(MapLayerTypeEnum type);
// The manager may make the type's layer over an existing shapefile.
[[nodiscard]] bool CanCreateLayerFromFile(MapLayerTypeEnum type);
// The manager hands the host the observer of a layer of the type.
[[nodiscard]] bool HasLayerObserver(MapLayerTypeEnum type);
