/*
 * Tests the pointer before the call, so callers need no null check.
 */
#include "layers/LayerProtocolType.h"

#include "layers/CMapLayerBase.h"

int GetLayerProtocolType(CMapLayerBase* layer)
{
    return layer ? layer->GetProtocolType() : 0;
}
