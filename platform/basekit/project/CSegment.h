#pragma once
// CSegment: one class of an IE's class breaks. The bounds are read with the interval
// type; the three display attributes and the flag are carried as the dialogs copy them.

#include "afx/core/Types.h"

// How a value X falls into [lower, upper].
enum SegmentIntervalType {
    SEGMENT_OPEN = 0,  // lower < X < upper
    SEGMENT_UPPER_CLOSED = 1,  // lower < X <= upper
    SEGMENT_LOWER_CLOSED = 2,  // lower <= X < upper
    SEGMENT_CLOSED = 3,  // lower <= X <= upper
};

struct CSegment {
    int m_nIndex = 0;  // the key the segment is stored under
    double m_dLower = 0.0;
    double m_dUpper = 0.0;
    COLORREF m_crColor = 0x00C0C0C0;
    WORD m_nSize = 8;  // marker size in points
    int m_nSymbol = 35;  // marker character in the marker font
    BYTE m_byFlag = 0;  // kept for the dialogs, which clear it; nothing here reads it
    int m_nIntervalType = SEGMENT_LOWER_CLOSED;

    // Inline: the legend asks it for every sample of a layer and every class.
    [[nodiscard]] bool Contains(double dValue) const
    {
        const bool lowerClosed = m_nIntervalType == SEGMENT_LOWER_CLOSED || m_nIntervalType == SEGMENT_CLOSED;
        const bool upperClosed = m_nIntervalType == SEGMENT_UPPER_CLOSED || m_nIntervalType == SEGMENT_CLOSED;
        return (lowerClosed ? dValue >= m_dLower : dValue > m_dLower) &&
               (upperClosed ? dValue <= m_dUpper : dValue < m_dUpper);
    }
    friend bool operator==(const CSegment&, const CSegment&) = default;
};
