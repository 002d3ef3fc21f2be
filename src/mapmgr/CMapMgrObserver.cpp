/*
 * Hands a changed producer's name and the observer's kind to the manager, then for one producer
 * refreshes an existing neighbour-advice layer.
 */
#include "mapmgr/CMapMgrObserver.h"

#include "listenkit/ISubject.h"
#include "mapmgr/CMapMgr.h"

void CMapMgrObserver::Update(ISubject* subject)
{
    if (m_pOwner == nullptr || subject == nullptr)
        return;
    const CString name = subject->GetName();
    m_pOwner->OnProducerUpdate(name, m_nKind);
    if (name == "NetworkNeighbourCellQueryProducer" && m_pOwner->HasNeighborAdviceLayer())
        m_pOwner->RefreshNeighborOptimizeLayer();
}
