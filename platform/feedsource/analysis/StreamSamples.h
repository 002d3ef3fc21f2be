#pragma once
// Reading the samples of a stream's view subject, as the stream analyses do.

#include "afx/core/CString.h"
#include "listenkit/ISubject.h"

// What a sample answers for an element it has no value of.
inline constexpr double kNoSampleValue = -255.0;

// The current sample's value of the element, kNoSampleValue when it has none.
inline double ReadSampleValue(ISubject& view, const CString& name)
{
    double value = kNoSampleValue;
    return view.GetIEValue(name, value) ? value : kNoSampleValue;
}

// Calls visit() on each sample in turn, in an iteration of its own so that the
// host's current sample stays where it is.
template <class Visit>
void ForEachSample(ISubject& view, Visit&& visit)
{
    view.BeginIteration();
    view.MoveFirst();
    for (int more = view.IsEmpty() ? 0 : 1; more; more = view.MoveNext(1))
        visit();
    view.EndIteration();
}
