// The protocol of a layer that may be missing.
#include <gtest/gtest.h>

#include "layers/CMapLayerBase.h"
#include "layers/LayerProtocolType.h"

namespace {

class FixedProtocolLayer : public CMapLayerBase {
public:
    FixedProtocolLayer() : CMapLayerBase(nullptr) {}
    int GetProtocolType() override { return 7; }
};

TEST(LayerProtocolTypeTest, ALayersProtocolIsItsOwnAndNoLayerHasNone)
{
    FixedProtocolLayer layer;
    EXPECT_EQ(GetLayerProtocolType(&layer), 7);
    EXPECT_EQ(GetLayerProtocolType(nullptr), 0);
}

}  // namespace
