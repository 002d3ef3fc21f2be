#include "feedsource/analysis/AutoCoverageProducer.h"

#include "basekit/geo/GeoMath.h"
#include "basekit/naming/ProtocolNames.h"
#include "feedsource/IDataStream.h"
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"
#include "feedsource/analysis/HeardPilots.h"
#include "feedsource/analysis/INetworkCells.h"
#include "feedsource/analysis/StreamSamples.h"

#include <array>
#include <vector>

namespace {
constexpr int kWeak = 0, kOver = 1, kInterference = 2, kPinpoint = 3, kNoDominant = 4, kMissingNeighbour = 5,
              kIndoorLeakage = 6;

struct Sample {
    int messageId = -1;
    double longitude = kNoSampleValue, latitude = kNoSampleValue;
    double level = kNoSampleValue, cir = kNoSampleValue;
    int ci = -255;
    int channel = -255;
    std::vector<HeardPilot> neighbours;  // strongest first
};

std::vector<Sample> ReadSamples(IDataStream& stream, ISubject& view)
{
    const HeardPilotReader neighbours(stream, HeardPilotReader::Source::UeNeighbours);
    std::vector<Sample> samples;
    ForEachSample(view, [&] {
        Sample s;
        s.longitude = ReadSampleValue(view, "Longitude");
        s.latitude = ReadSampleValue(view, "Latitude");
        if (!IsValidLont(s.longitude) || !IsValidLati(s.latitude))
            return;
        s.messageId = view.GetCurMessageID();
        s.level = ReadSampleValue(view, "PCCPCH_RSCP");
        s.cir = ReadSampleValue(view, "PCCPCH_CIR");
        s.ci = static_cast<int>(ReadSampleValue(view, "CI"));
        s.channel = static_cast<int>(ReadSampleValue(view, "UARFCN"));
        s.neighbours = neighbours.Read(view);
        samples.push_back(std::move(s));
    });
    return samples;
}

bool HasLevel(const Sample& s)
{
    return s.level != kNoSampleValue;
}

bool IsOverCoverage(const Sample& s, const INetworkCells& cells)
{
    double longitude = 0, latitude = 0;
    return HasLevel(s) && s.level >= AutoCoverageProducer::kStrongLevel &&
           cells.GetCellPosition(s.ci, longitude, latitude) &&
           CalDistance(s.longitude, s.latitude, longitude, latitude) > AutoCoverageProducer::kOverCoverageMetres;
}

bool IsNoDominant(const Sample& s)
{
    if (!HasLevel(s) || s.level >= AutoCoverageProducer::kStrongLevel)
        return false;
    int close = 0;
    for (const HeardPilot& n : s.neighbours)
        if (n.level >= s.level - AutoCoverageProducer::kNoDominantWindow)
            ++close;
    return close >= AutoCoverageProducer::kNoDominantCells;
}

bool MissesNeighbour(const Sample& s, const INetworkCells& cells)
{
    if (!HasLevel(s) || s.ci == -255)
        return false;
    for (const HeardPilot& n : s.neighbours) {
        if (n.channel != s.channel || n.level < s.level - AutoCoverageProducer::kMissingNeighbourWindow)
            continue;
        const int ci = cells.FindNearestCell(s.longitude, s.latitude, n.code, n.channel);
        if (ci != -255 && ci != s.ci && !cells.HasNeighbourRelation(s.ci, ci))
            return true;
    }
    return false;
}

// Runs of at least kMinSegmentSamples flagged samples become segments.
CCoverageProblemProbeData SegmentsOfRuns(int category, const std::vector<Sample>& samples,
                                         const std::vector<bool>& flagged)
{
    CCoverageProblemProbeData data(category);
    for (size_t i = 0; i < samples.size();) {
        size_t end = i;
        while (end < samples.size() && flagged[end])
            ++end;
        if (end - i >= static_cast<size_t>(AutoCoverageProducer::kMinSegmentSamples)) {
            data.BeginSegment();
            for (size_t k = i; k < end; ++k)
                data.AddMessage(samples[k].messageId);
        }
        i = end == i ? i + 1 : end;
    }
    return data;
}

// Short runs of one serving cell between two runs of another, each a segment.
CCoverageProblemProbeData PinpointSegments(const std::vector<Sample>& samples)
{
    struct Run {
        size_t first, end;
        int ci;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < samples.size(); ++i) {
        if (!runs.empty() && runs.back().ci == samples[i].ci)
            runs.back().end = i + 1;
        else
            runs.push_back({i, i + 1, samples[i].ci});
    }
    CCoverageProblemProbeData data(kPinpoint);
    for (size_t r = 1; r + 1 < runs.size(); ++r) {
        const Run& run = runs[r];
        if (run.ci == -255 || run.end - run.first > static_cast<size_t>(AutoCoverageProducer::kPinpointMaxSamples) ||
            runs[r - 1].ci != runs[r + 1].ci || runs[r - 1].ci == -255)
            continue;
        data.BeginSegment();
        for (size_t k = run.first; k < run.end; ++k)
            data.AddMessage(samples[k].messageId);
    }
    return data;
}
}  // namespace

ProducerOutput AutoCoverageProducer::Produce(IDataStream& stream)
{
    ProducerOutput output;
    ISubject* view = stream.GetSubject(IDataStream::kStreamViewSubject);
    if (!view || stream.GetProtocolName() != Protocol::kTdScdmaName ||
        IDataStream::IsScannerKind(stream.GetStreamType()))
        return output;
    const std::vector<Sample> samples = ReadSamples(stream, *view);

    auto runs = [&](int category, auto&& rule) {
        std::vector<bool> flagged(samples.size());
        for (size_t i = 0; i < samples.size(); ++i)
            flagged[i] = rule(samples[i]);
        return SegmentsOfRuns(category, samples, flagged);
    };
    const INetworkCells* cells = m_cells;
    std::array<CCoverageProblemProbeData, CAutomaticCoverageAnalysisData::kCategories> problems = {
        runs(kWeak, [](const Sample& s) { return HasLevel(s) && s.level < kWeakLevel; }),
        runs(kOver, [&](const Sample& s) { return cells && IsOverCoverage(s, *cells); }),
        runs(kInterference,
             [](const Sample& s) {
                 return HasLevel(s) && s.level >= kStrongLevel && s.cir != kNoSampleValue && s.cir < kInterferenceCIR;
             }),
        PinpointSegments(samples),
        runs(kNoDominant, IsNoDominant),
        runs(kMissingNeighbour, [&](const Sample& s) { return cells && MissesNeighbour(s, *cells); }),
        runs(kIndoorLeakage, [&](const Sample& s) { return cells && s.ci != -255 && cells->IsIndoorCell(s.ci); }),
    };
    auto subject = std::make_unique<CAutomaticCoverageAnalysisData>(stream, std::move(problems));
    subject->SetName("AutoCoverageProducer");
    output.subject = std::move(subject);
    return output;
}
