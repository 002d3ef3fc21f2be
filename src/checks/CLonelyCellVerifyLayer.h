#pragma once
// The lonely cells of the network (type 26): cells without any neighbour relation, each with a
// magenta outline over its sector.

#include "checks/CCellCheckLayer.h"

class CLonelyCellVerifyLayer : public CCellCheckLayer {
public:
    // The outline symbol that cannot be made stays empty: no outlines.
    explicit CLonelyCellVerifyLayer(CGeopane* view);

    // No items: the sector of every feature, outlined.
    void DrawItems() override;

private:
    moLib::CMoSymbol m_symLonely;
};
