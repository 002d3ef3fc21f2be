#pragma once
// The trace of a log's positions: a thinned-out row of arrow pictures, one placed whenever the
// vehicle turned by the configured angle or drove the configured distance since the last one,
// each pointing the way it drove.

#include "layers/CMapLayerBase.h"

#include <optional>

class ILogFile;

class CLogTraceLayer : public CMapLayerBase {
public:
    explicit CLogTraceLayer(CGeopane* view);

    // The log whose first stream is traced (not owned).
    void SetSource(ILogFile* log) { m_pSource = log; }
    [[nodiscard]] ILogFile* GetSource() const { return m_pSource; }
    // Rebuilds every point from the source's first stream. FALSE without a stream or when the old
    // points cannot be deleted; FALSE, with a message and the layer taken off the legend, when no
    // record has a position.
    bool BuildTrace();

    // One field "PICTURE": the picture number 0 to 24.
    int BuildTableDesc() override;
    // Picture i of the value map draws bitmap 2088 + i.
    void InitRender() override;

    // The picture of a heading (degrees clockwise from north): the map angle (counter-clockwise
    // from east) in steps of 15 degrees, 0 to 24. None for a heading outside 0 to 360 or not a
    // number.
    [[nodiscard]] static std::optional<int> PictureOfHeading(double heading)
    {
        if (!(heading >= 0.0 && heading <= 360.0))
            return std::nullopt;
        return static_cast<int>(MapAngleOf(heading)) / 15;
    }

private:
    // The map angle of a heading in [0, 360]: (0, 360] counter-clockwise from east.
    [[nodiscard]] static double MapAngleOf(double heading) { return heading < 90.0 ? 90.0 - heading : 450.0 - heading; }

    int m_nAngleStep = 0;
    int m_nDistanceStep = 0;
    ILogFile* m_pSource = nullptr;
    float m_fDistance = 0;
    float m_fLastAngle = 0;
    BYTE m_bFirst = 1;
};
