#pragma once
// A producer that compares samples with the project's cells (INetworkCells).

#include "feedsource/IProducer.h"

class INetworkCells;

class NetworkCellsProducer : public IProducer {
public:
    // The project's cells, or null; not owned.
    void SetNetworkCells(const INetworkCells* cells) { m_cells = cells; }

protected:
    const INetworkCells* m_cells = nullptr;
};
