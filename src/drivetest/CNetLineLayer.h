#pragma once
// Network-wide lines: one line from every sample and event point of the streams to its serving
// cell, coloured by the serving level measured at its start.

#include "drivetest/NetLineRecord.h"
#include "layers/CMapLayerBase.h"

#include <vector>

class CNetLineLayer : public CMapLayerBase {
public:
    explicit CNetLineLayer(CGeopane* view) : CMapLayerBase(view) {}

    // Makes the layer's map layer anew and writes one line per record whose ends and value are
    // set, then colours it. FALSE, with a message, when the map layer or its lines cannot be
    // made; what was written stays.
    BOOL BuildLines(std::vector<NetLineRecord>& records);

    // A layer opened from its file is coloured by the level field the file holds.
    void InitRender() override;
    // Class breaks of the level's IE classes, a grey line below and above them; without the IE
    // in the project a message, and the layer keeps its own line symbol.
    void RenderByColor() override;
    // The level field (the serving level's map name of the current stream's technology, fixed
    // by the first build) and "CUST_LABEL".
    int BuildTableDesc() override;
};
