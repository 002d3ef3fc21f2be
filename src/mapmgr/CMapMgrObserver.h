#pragma once
// An observer of the layer manager for the network-check producers of one technology: when a
// producer's data change, the manager re-runs the check layers that producer feeds.

#include "listenkit/CObserver.h"

class CMapMgr;

class CMapMgrObserver : public CObserver {
public:
    // kind: the ProtocolTypeEnum code of the producers attached to it (TDSCDMA, GSM or LTE).
    explicit CMapMgrObserver(int kind) : m_nKind(kind) {}

    // The manager to tell (not owned); notifications are ignored until it is set.
    void SetOwner(CMapMgr* owner) noexcept { m_pOwner = owner; }
    [[nodiscard]] int GetKind() const noexcept { return m_nKind; }

    void Update(ISubject* subject) override;

private:
    CMapMgr* m_pOwner = nullptr;
    int m_nKind;
};
