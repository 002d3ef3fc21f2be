#pragma once
// CObserver: base of the system's observers. Keeps the attached subjects and keeps the
// subjects' side in step, so that attaching is one call on either side. An observer
// destroyed while attached detaches itself first, so no subject keeps a dangling pointer.
// Update and UpdatePosition do nothing here; derived observers give them their meaning.

#include "listenkit/IObserver.h"

class CObserver : public IObserver {
public:
    CObserver() = default;
    CObserver(const CObserver&) = delete;
    CObserver& operator=(const CObserver&) = delete;
    ~CObserver() override;

    void Update(ISubject* pSubject) override;
    void UpdatePosition(ISubject* pSubject) override;

    void Attach(ISubject* pSubject) override;
    void Detach(ISubject* pSubject) override;
    void DetachAll() override;
    ISubject* GetSubject() const override;
    const std::vector<ISubject*>& GetSubjects() const override;

protected:
    // Free for derived observers; the base never reads it.
    int m_nState = 0;

private:
    std::vector<ISubject*> m_vecSubjects;
};
