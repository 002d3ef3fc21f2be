/*
 * Holds an ordered list of events and the symbols they are drawn with, and paints them over the
 * map. Events refer to symbols by index, resolved only in Draw, so either may be changed first.
 * Adding and removing keep each event's stored index equal to its list position. These changes do
 * not repaint; Refresh does, through the callback given at construction.
 */
#include "molib/control/CMoTrackingLayer.h"

#include "molib/render/ShapePainter.h"
#include "molib/render/SymbolPainter.h"

#include <QPainter>

#include <optional>

namespace moLib {

CMoTrackingLayer::CMoTrackingLayer(std::function<void()> repaint) : m_repaint(std::move(repaint)) {}

void CMoTrackingLayer::SetSymbolCount(short count)
{
    const std::size_t wanted = count > 0 ? static_cast<std::size_t>(count) : 0;
    // Growth goes through Make because resize alone would add empty wrappers; the resize below
    // then only ever shrinks. Symbols under the new count are kept.
    while (m_symbols.size() < wanted)
        m_symbols.push_back(CMoSymbol::Make());
    m_symbols.resize(wanted);
}

CMoSymbol CMoTrackingLayer::GetSymbol(short index) const
{
    return index >= 0 && index < GetSymbolCount() ? m_symbols[static_cast<std::size_t>(index)] : CMoSymbol();
}

CMoGeoEvent CMoTrackingLayer::AddEvent(const CMoShape& shape, short symbolIndex)
{
    CMoGeoEvent event = CMoGeoEvent::Make(shape, symbolIndex);
    event.SetIndex(GetEventCount());
    // The list and the caller share one event object, so a tag set on the returned event is found
    // by FindEvent.
    m_events.push_back(event);
    return event;
}

CMoGeoEvent CMoTrackingLayer::GetEvent(long index) const
{
    return index >= 0 && index < GetEventCount() ? m_events[static_cast<std::size_t>(index)] : CMoGeoEvent();
}

CMoGeoEvent CMoTrackingLayer::FindEvent(const char* tag) const
{
    for (const CMoGeoEvent& event : m_events) {
        if (event.GetTag() == tag)
            return event;
    }
    return {};
}

void CMoTrackingLayer::RemoveEvent(long index)
{
    if (index < 0 || index >= GetEventCount())
        return;
    // Marked before the erase, while the slot still holds the removed event. Removing 0 from A, B,
    // C then renumbers B to 0 and C to 1.
    m_events[static_cast<std::size_t>(index)].SetIndex(-1);
    m_events.erase(m_events.begin() + index);
    Renumber(index);
}

void CMoTrackingLayer::ClearEvents()
{
    for (CMoGeoEvent& event : m_events)
        event.SetIndex(-1);
    m_events.clear();
}

void CMoTrackingLayer::Renumber(long from)
{
    for (long i = from; i < GetEventCount(); ++i)
        m_events[static_cast<std::size_t>(i)].SetIndex(i);
}

void CMoTrackingLayer::Refresh(BOOL, const CMoRectangle&)
{
    if (m_repaint)
        m_repaint();
}

void CMoTrackingLayer::Draw(QPainter& painter, const MapTransform& transform) const
{
    if (m_symbols.empty())
        return;
    // One painter per symbol index, made when an event first uses it.
    std::vector<std::optional<SymbolPainter>> painters(m_symbols.size());
    for (const CMoGeoEvent& event : m_events) {
        const short wanted = event.GetSymbolIndex();
        // An index outside the symbols falls back to symbol 0, which exists because of the early
        // return above.
        const std::size_t index = wanted >= 0 && wanted < GetSymbolCount() ? static_cast<std::size_t>(wanted) : 0;
        if (!painters[index])
            painters[index].emplace(m_symbols[index]);
        DrawMapShape(painter, event.GetShape(), *painters[index], transform);
    }
}

}  // namespace moLib
