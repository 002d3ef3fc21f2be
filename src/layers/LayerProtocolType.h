#pragma once
// The protocol of a layer for callers that may hold none.

class CMapLayerBase;

// The layer's own protocol (CMapLayerBase::GetProtocolType); 0 for no layer.
int GetLayerProtocolType(CMapLayerBase* layer);
