/*
 * Keeps an event's values in one shared object behind a light wrapper, so copies of the wrapper
 * see each other's changes. Make creates the object, AttachDispatch binds to an existing one, and
 * the accessors reach its fields through Of. Setting a value does not repaint anything.
 */
#include "molib/control/CMoGeoEvent.h"

namespace moLib {
namespace {

constexpr std::string_view geoEventKind = "MapObjects2.GeoEvent";

class GeoEventObject : public CDispatchObject {
public:
    [[nodiscard]] std::string_view GetProgID() const override { return geoEventKind; }
    CMoShape shape;
    short symbolIndex = 0;
    CString tag;
    long index = -1;
};

GeoEventObject& Of(CDispatchObject& object)
{
    // The cast is unchecked and relies on geoEventKind being the only kind AttachDispatch accepts.
    return static_cast<GeoEventObject&>(object);
}

}  // namespace

CMoGeoEvent CMoGeoEvent::Make(const CMoShape& shape, short symbolIndex)
{
    auto object = std::make_shared<GeoEventObject>();
    // Cloned so that later changes to the caller's shape do not move the event.
    object->shape = shape.Clone();
    object->symbolIndex = symbolIndex;
    CMoGeoEvent event;
    event.m_object = std::move(object);
    return event;
}

void CMoGeoEvent::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {geoEventKind});
}

CMoShape CMoGeoEvent::GetShape() const
{
    return Of(Object()).shape;
}
short CMoGeoEvent::GetSymbolIndex() const
{
    return Of(Object()).symbolIndex;
}
void CMoGeoEvent::SetSymbolIndex(short index)
{
    Of(Object()).symbolIndex = index;
}
CString CMoGeoEvent::GetTag() const
{
    return Of(Object()).tag;
}
void CMoGeoEvent::SetTag(const char* tag)
{
    Of(Object()).tag = tag ? tag : "";
}
long CMoGeoEvent::GetIndex() const
{
    return Of(Object()).index;
}
void CMoGeoEvent::SetIndex(long index)
{
    Of(Object()).index = index;
}

}  // namespace moLib
