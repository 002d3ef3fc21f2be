#pragma once
// Marks placed on a stream's samples: one point per marked record, labelled with its mark text
// (the layer's default setting labels the field "Mark").

#include "layers/CMapLayerBase.h"

class CMarkLayer : public CMapLayerBase {
public:
    explicit CMarkLayer(CGeopane* view) : CMapLayerBase(view) {}

    // Every record with a position becomes a point; consecutive records at one position give one.
    void InitData(ISubject* subject) override;
    // MessageID, Longitude, Latitude (by their map names) and "Mark"; the map layer keeps its
    // own symbol.
    int BuildTableDesc() override;
};
