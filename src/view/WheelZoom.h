#pragma once
// Turns mouse-wheel deltas into zoom steps: one step per 120 units (one classic notch), however
// finely a high-resolution wheel or a touchpad divides them.

class WheelZoom {
public:
    static constexpr int kUnitsPerStep = 120;

    // Adds a delta and answers the whole steps now due: positive away from the user, negative
    // towards. Units left over wait for the next delta; turning the other way drops them.
    int Add(int delta);

private:
    int m_nPending = 0;
};
