#pragma once
// The observer the host attaches to a data subject on behalf of a layer: the host sees the
// layer only as this IObserver.

#include "listenkit/CObserver.h"

class CMapLayerBase;

// Passes the subject's notifications to its layer. Attaching is the host's business; when the
// observer goes (with its layer), CObserver detaches it from every subject, on both sides.
class CLayerObserver : public CObserver {
public:
    explicit CLayerObserver(CMapLayerBase* layer) : m_pLayer(layer) {}

    // The subject's data changed: the layer's update road.
    void Update(ISubject* pSubject) override;
    // The subject's current record changed.
    void UpdatePosition(ISubject* pSubject) override;

private:
    CMapLayerBase* m_pLayer;  // the owner
};
