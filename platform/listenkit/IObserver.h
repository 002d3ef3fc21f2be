#pragma once
// The observer side of the host contract: what a subject calls when its data or its
// current record changes, and how an observer keeps its list of watched subjects.
// Contract: Attach of a subject already attached does nothing; Detach of a subject
// not attached does nothing; after DetachAll no subject holds this observer.

#include <vector>

class ISubject;

class IObserver {
public:
    virtual ~IObserver() = default;

    // The subject's data changed (ISubject::Notify).
    virtual void Update(ISubject* pSubject) = 0;
    // The subject's current record changed (ISubject::NotifyPosition): follow it.
    virtual void UpdatePosition(ISubject* pSubject) = 0;

    virtual void Attach(ISubject* pSubject) = 0;
    virtual void Detach(ISubject* pSubject) = 0;
    virtual void DetachAll() = 0;
    // The subject attached first, null when none.
    virtual ISubject* GetSubject() const = 0;
    // Every attached subject, in attach order.
    virtual const std::vector<ISubject*>& GetSubjects() const = 0;
};
