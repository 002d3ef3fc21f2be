/*
 * Registers a bitmap symbol object under kProgID and wraps such objects. The number lives in the
 * object, so wrappers sharing one see the same number.
 */
#include "bitsym/CBitSym.h"

#include "bitsym/BitmapPictures.h"
#include "molib/core/Factory.h"
#include "molib/symbols/BitmapSymbol.h"

namespace bitsym {
namespace {

class BitSymObject : public moLib::BitmapSymbol {
public:
    [[nodiscard]] std::string_view GetProgID() const override { return kProgID; }
    int number = 0;
};

const moLib::FactoryRegistration registration{kProgID, [] { return std::make_shared<BitSymObject>(); }};

BitSymObject& Of(moLib::CDispatchObject& object)
{
    // The cast is unchecked: it relies on CreateDispatch and AttachDispatch accepting kProgID
    // alone.
    return static_cast<BitSymObject&>(object);
}

}  // namespace

BOOL CBitSym::CreateDispatch(const char* progID)
{
    return CreateAccepted(progID, {kProgID});
}

void CBitSym::AttachDispatch(LPDISPATCH object)
{
    AttachAccepted(object, {kProgID});
}

int CBitSym::GetBitmapNumber() const
{
    return Of(Object()).number;
}

void CBitSym::SetBitmapNumber(int number)
{
    BitSymObject& object = Of(Object());
    object.number = number;
    // Redrawn with each change of number; below 1 the image set is null.
    object.SetImage(DrawBitmapPicture(number));
}

}  // namespace bitsym
