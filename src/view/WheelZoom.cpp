/*
 * Carries wheel deltas over between calls and pays out whole steps.
 */
#include "view/WheelZoom.h"

int WheelZoom::Add(int delta)
{
    if ((m_nPending > 0 && delta < 0) || (m_nPending < 0 && delta > 0))
        m_nPending = 0;
    m_nPending += delta;
    // Division truncates towards zero, so -130 gives -1 and leaves -10 pending.
    const int steps = m_nPending / kUnitsPerStep;
    m_nPending -= steps * kUnitsPerStep;
    return steps;
}
