/*
 * Runs a list of renderers over one LayerDrawing, in list order. The group is itself a
 * FeatureRenderer, so whatever can render a single renderer can render a group, and a group can
 * hold other groups. Add shares ownership of each entry, while Item hands out a plain pointer that
 * does not keep the entry alive.
 */
#include "molib/render/CMoGroupRenderer.h"

#include "molib/core/Factory.h"
#include "molib/render/FeatureRenderer.h"

#include <memory>
#include <vector>

namespace moLib {
namespace {

class GroupObject : public FeatureRenderer {
public:
    [[nodiscard]] std::string_view GetProgID() const override { return ProgID::GroupRenderer; }
    std::vector<std::shared_ptr<FeatureRenderer>> renderers;

protected:
    void Draw(LayerDrawing& drawing) const override
    {
        for (const auto& renderer : renderers)
            renderer->Render(drawing);
    }
};

const FactoryRegistration registration{std::string(ProgID::GroupRenderer),
                                       [] { return std::make_shared<GroupObject>(); }};

GroupObject& Of(CDispatchObject& object)
{
    return static_cast<GroupObject&>(object);
}

// The end is exclusive: with two renderers only 0 and 1 pass. Item and Remove both rely on this
// test before they touch the vector.
bool InRange(short index, const GroupObject& group)
{
    return index >= 0 && static_cast<std::size_t>(index) < group.renderers.size();
}

}  // namespace

BOOL CMoGroupRenderer::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {ProgID::GroupRenderer});
}
void CMoGroupRenderer::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {ProgID::GroupRenderer});
}

short CMoGroupRenderer::Add(LPDISPATCH renderer)
{
    GroupObject& group = Of(Object());
    // The cast also yields null for a null pointer, so -1 covers both a missing object and one of
    // another kind.
    if (!dynamic_cast<FeatureRenderer*>(renderer))
        return -1;
    // Joins the ownership the object already has; a new shared_ptr made from the raw pointer would
    // delete it a second time.
    group.renderers.push_back(std::static_pointer_cast<FeatureRenderer>(renderer->shared_from_this()));
    return static_cast<short>(group.renderers.size() - 1);
}

short CMoGroupRenderer::GetCount() const
{
    return static_cast<short>(Of(Object()).renderers.size());
}

LPDISPATCH CMoGroupRenderer::Item(short index) const
{
    const GroupObject& group = Of(Object());
    return InRange(index, group) ? group.renderers[index].get() : nullptr;
}

void CMoGroupRenderer::Remove(short index)
{
    GroupObject& group = Of(Object());
    if (InRange(index, group))
        group.renderers.erase(group.renderers.begin() + index);
}

}  // namespace moLib
