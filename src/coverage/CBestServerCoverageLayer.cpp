/*
 * Turns a sample's record value into a point; the base value is -255, so without an override none
 * results.
 */
#include "coverage/CBestServerCoverageLayer.h"

std::optional<SamplePoint> CBestServerCoverageLayer::PointOfSample(const SampleReading& sample)
{
    const SamplePoint point = RecordValue(sample);
    if (point.value == -255.0)
        return std::nullopt;
    return point;
}

SamplePoint CBestServerCoverageLayer::RecordValue(const SampleReading&)
{
    return {};
}
