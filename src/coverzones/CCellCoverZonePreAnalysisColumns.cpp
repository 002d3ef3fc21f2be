// The pre-analysis by a stream's columns: what the record road files, in the same order, with the
// nearest-cell look-ups of the measurements made on several threads at once.
#include "coverzones/CCellCoverZonePreAnalysis.h"

#include "feedsource/log/LogStreamData.h"
#include "molib/core/DrawingThreads.h"
#include "network/CellLookups.h"
#include "network/ProtocolTypeEnum.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {

constexpr int kLongitudeIE = 2379;
constexpr int kLatitudeIE = 2380;
constexpr int kNoValue = -255;

// The row's number of the column; -255 when it has none there.
double NumberOr255(const LogColumn* column, std::size_t row)
{
    const double number = column ? column->Number(row) : NAN;
    return std::isnan(number) ? kNoValue : number;
}

// The row's integer of the column, as ReadFieldInt reads it.
int IntegerOf(const LogColumn* column, std::size_t row)
{
    const double number = column ? column->Number(row) : NAN;
    return std::isnan(number) ? kNoValue : static_cast<int>(number);
}

// A measurement keyed by the cell it is filed under.
struct Keyed {
    CellZoneKey key;
    std::int32_t place;
    int level;
};

// The measurements grouped by cell, each cell's in their order: a counting sort over the cells in
// the order they first come (a stretch names a few thousand cells at most, and a comparison sort
// of its measurements cost as much as keying them).
void GroupByCell(std::vector<Keyed>& measurements)
{
    std::unordered_map<std::uint64_t, std::uint32_t> groupOf;
    std::vector<std::uint32_t> groups(measurements.size());
    std::vector<std::uint32_t> starts;  // each group's count, then where it starts
    for (std::size_t i = 0; i < measurements.size(); ++i) {
        const auto [entry, added] =
            groupOf.try_emplace(CellZoneId(measurements[i].key), static_cast<std::uint32_t>(starts.size()));
        if (added)
            starts.push_back(0);
        groups[i] = entry->second;
        ++starts[entry->second];
    }
    std::uint32_t start = 0;
    for (std::uint32_t& count : starts)
        start += std::exchange(count, start);
    std::vector<Keyed> grouped(measurements.size());
    for (std::size_t i = 0; i < measurements.size(); ++i)
        grouped[starts[groups[i]]++] = measurements[i];
    measurements.swap(grouped);
}

}  // namespace

void CCellCoverZonePreAnalysis::RunByColumns(const LogStreamData& columns, StreamZoneSamples& samples)
{
    const auto named = [&](const CString& name) { return columns.ColumnByName(name.str()); };
    struct MeasurementColumns {
        const LogColumn* channel;
        const LogColumn* code;
        const LogColumn* level;
    };
    std::vector<MeasurementColumns> measured{{named(m_serving.channel), named(m_serving.code), named(m_serving.level)}};
    for (const Measurement& neighbour : m_neighbours)
        measured.push_back({named(neighbour.channel), named(neighbour.code), named(neighbour.level)});
    const LogColumn* longitude = columns.ColumnById(kLongitudeIE);
    const LogColumn* latitude = columns.ColumnById(kLatitudeIE);
    const LogColumn* ci = named(m_strCI);
    const LogColumn* lac = m_nNetwork == GSM ? named(m_strLAC) : nullptr;

    // The messages that take part, in order: a serving level and a new valid position.
    std::vector<std::uint32_t> rows;
    for (std::size_t row = 0; row < columns.RowCount(); ++row) {
        if (IntegerOf(measured[0].level, row) == kNoValue)
            continue;
        const ZonePosition at{NumberOr255(longitude, row), NumberOr255(latitude, row)};
        if (!AcceptPosition(at))
            continue;
        rows.push_back(static_cast<std::uint32_t>(row));
        samples.positions.push_back(at);
    }

    // Their measurements keyed by stretches of messages at once.
    PrepareCellLookups();
    const std::size_t first = samples.positions.size() - rows.size();
    const int parts = moLib::DrawingPartsFor(rows.size());
    std::vector<std::vector<Keyed>> keyed(static_cast<std::size_t>(parts));
    moLib::ForDrawingRanges(rows.size(), parts, [&](std::size_t begin, std::size_t end, int part) {
        std::vector<Keyed>& stretch = keyed[static_cast<std::size_t>(part)];
        for (std::size_t message = begin; message < end; ++message) {
            const std::size_t row = rows[message];
            const auto place = static_cast<std::int32_t>(first + message);
            const ZonePosition& at = samples.positions[static_cast<std::size_t>(place)];
            const CellZoneKey serving{IntegerOf(ci, row), lac ? IntegerOf(lac, row) : kNoValue};
            const bool identified =
                m_nNetwork == GSM ? serving.first != kNoValue || serving.second != kNoValue : serving.first != kNoValue;
            for (std::size_t which = 0; which < measured.size(); ++which) {
                const Heard heard{IntegerOf(measured[which].channel, row), IntegerOf(measured[which].code, row),
                                  IntegerOf(measured[which].level, row)};
                const CellZoneKey* key = which == 0 && identified ? &serving : nullptr;
                if (const std::optional<CellZoneKey> cell = KeyOf(heard, at, key))
                    stretch.push_back({*cell, place, heard.level});
            }
        }
    });
    // Each stretch's measurements grouped by cell, in their order, so that a cell's are filed in
    // one go.
    moLib::RunDrawingParts(parts, [&](int part) { GroupByCell(keyed[static_cast<std::size_t>(part)]); });
    // Each cell's runs in the order of the stretches, then every cell's list filled from its runs
    // on several threads at once.
    using Run = std::pair<const Keyed*, const Keyed*>;
    std::vector<std::vector<ZoneSample>*> lists;
    std::vector<std::vector<Run>> runsOfList;
    std::unordered_map<std::vector<ZoneSample>*, std::size_t> listPlace;
    for (const std::vector<Keyed>& stretch : keyed) {
        for (auto run = stretch.begin(); run != stretch.end();) {
            const auto end = std::find_if(run, stretch.end(), [&](const Keyed& k) { return k.key != run->key; });
            std::vector<ZoneSample>* list = &ListOf(run->key, samples);
            const auto [place, added] = listPlace.try_emplace(list, lists.size());
            if (added) {
                lists.push_back(list);
                runsOfList.emplace_back();
            }
            runsOfList[place->second].emplace_back(&*run, &*run + (end - run));
            run = end;
        }
    }
    constexpr std::size_t kListsPerPart = 16;
    const auto listParts = static_cast<int>(std::clamp<std::size_t>(lists.size() / kListsPerPart, 1, 64));
    moLib::ForDrawingRanges(lists.size(), listParts, [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t i = begin; i < end; ++i) {
            std::size_t count = lists[i]->size();
            for (const Run& run : runsOfList[i])
                count += static_cast<std::size_t>(run.second - run.first);
            lists[i]->reserve(count);
            for (const Run& run : runsOfList[i])
                for (const Keyed* measurement = run.first; measurement != run.second; ++measurement)
                    lists[i]->push_back({measurement->place, measurement->level});
        }
    });
}
