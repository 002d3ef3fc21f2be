#pragma once
// The layer factory: the layer object of a type's class, the manager's registry that keeps it and
// whether it can be made over an existing shapefile, as the type's row (LayerTypes.h) says;
// whether the host gets a layer's observer follows from its registry's row (LayerRegistries.h).

#include "layers/MapLayerTypeEnum.h"
#include "mapmgr/LayerRegistryEnum.h"

#include <functional>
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
// The manager hands the host the observer of a layer of the type: its registry's rule.
[[nodiscard]] bool HasLayerObserver(MapLayerTypeEnum type);

// Test seam: while it lives, CreateLayerObject makes the layers of one type that has a class with
// maker instead (the type's registry and uses stay the table's), so that a test can give the
// factory's roads a layer with fields of its own. Nested seams of one type restore each other.
class ScopedLayerMakerForTesting {
public:
    using Maker = std::function<std::unique_ptr<CMapLayerBase>(CGeopane* view)>;
    ScopedLayerMakerForTesting(MapLayerTypeEnum type, Maker maker);
    ~ScopedLayerMakerForTesting();
    ScopedLayerMakerForTesting(const ScopedLayerMakerForTesting&) = delete;
    ScopedLayerMakerForTesting& operator=(const ScopedLayerMakerForTesting&) = delete;

private:
    MapLayerTypeEnum m_type;
    Maker m_previous;
};
