/*
 * Keeps the layers of a map in drawing order as shared dispatch objects, with vector and image
 * layers in one vector. Add is the only way in and admits just these two kinds, without nulls or
 * duplicates, and the other methods rely on that. They tell the kinds apart by ProgID where they
 * need the concrete wrapper.
 */
#include "molib/data/wrappers/CMoLayers.h"

#include "molib/core/Factory.h"
#include "molib/data/raster/CMoImageLayer.h"

#include <QtGlobal>

#include <algorithm>

namespace moLib {

namespace {

bool IsLayer(const CDispatchObject& object)
{
    return object.GetProgID() == ProgID::MapLayer || object.GetProgID() == ProgID::ImageLayer;
}

CString NameOf(LPDISPATCH layer)
{
    if (layer->GetProgID() == ProgID::MapLayer)
        return CMoMapLayer(layer).GetName();
    return CMoImageLayer(layer).GetName();
}

}  // namespace

// The pointer is borrowed: the collection's own reference keeps the layer alive, so share it
// before removing the layer if it is still needed.
LPDISPATCH CMoLayers::Item(short index) const
{
    return index >= 0 && index < GetCount() ? m_layers[static_cast<std::size_t>(index)].get() : nullptr;
}

LPDISPATCH CMoLayers::Item(const char* name) const
{
    for (const auto& layer : m_layers) {
        if (NameOf(layer.get()) == name)
            return layer.get();
    }
    return nullptr;
}

BOOL CMoLayers::Add(LPDISPATCH layer)
{
    // Duplicates are found by object, not by name, so two layers of the same name can both be
    // held.
    if (!layer || !IsLayer(*layer) ||
        std::any_of(m_layers.begin(), m_layers.end(), [&](const auto& held) { return held.get() == layer; }))
        return FALSE;
    if (layer->GetProgID() == ProgID::ImageLayer) {
        const CString error = CMoImageLayer(layer).GetError();
        if (!error.IsEmpty()) {
            qWarning("图像图层未加入地图：%s", error.GetString());
            return FALSE;
        }
    }
    m_layers.insert(m_layers.begin(), layer->shared_from_this());
    return TRUE;
}

void CMoLayers::Remove(short index)
{
    if (index < 0 || index >= GetCount())
        return;
    const auto at = m_layers.begin() + index;
    // Must come before erase, which may drop the last reference to the layer.
    if ((*at)->GetProgID() == ProgID::MapLayer)
        CMoMapLayer(at->get()).ReleaseFiles();
    m_layers.erase(at);
}

void CMoLayers::MoveTo(short fromIndex, short toIndex)
{
    if (fromIndex < 0 || fromIndex >= GetCount() || toIndex < 0 || toIndex >= GetCount())
        return;
    auto layer = m_layers[static_cast<std::size_t>(fromIndex)];
    m_layers.erase(m_layers.begin() + fromIndex);
    // toIndex counts positions after the layer is taken out: moving 0 to 2 in A B C D leaves B C
    // D, then gives B C A D.
    m_layers.insert(m_layers.begin() + toIndex, std::move(layer));
}

void CMoLayers::MoveToTop(short index)
{
    MoveTo(index, 0);
}

void CMoLayers::MoveToBottom(short index)
{
    // In an empty collection the target is -1, which MoveTo ignores.
    MoveTo(index, static_cast<short>(GetCount() - 1));
}

void CMoLayers::Clear()
{
    // Goes through Remove rather than clearing the vector, so that each vector layer releases its
    // files.
    while (GetCount() > 0)
        Remove(0);
}

}  // namespace moLib
