#include "mapmgr/CMapMgr.h"

// The layer manager's side of its producer observers.

void CMapMgr::OnProducerUpdate(CString, int) {}

void CMapMgr::RefreshNeighbourQueryLayer() {}
