#pragma once
// Common base of every analysis layer of a map view.

class CGeopane;

// Not built yet: the layer base's data, rendering and observer adapter come with the layers.
class CMapLayerBase {
public:
    explicit CMapLayerBase(CGeopane* view) : m_pView(view) {}
    virtual ~CMapLayerBase() = default;
    CMapLayerBase(const CMapLayerBase&) = delete;
    CMapLayerBase& operator=(const CMapLayerBase&) = delete;

protected:
    CGeopane* m_pView;
};
