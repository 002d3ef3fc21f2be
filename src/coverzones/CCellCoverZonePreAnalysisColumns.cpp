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
    struct Keyed {
        CellZoneKey key;
        std::int32_t place;
        int level;
    };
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
    moLib::RunDrawingParts(parts, [&](int part) {
        std::stable_sort(keyed[static_cast<std::size_t>(part)].begin(), keyed[static_cast<std::size_t>(part)].end(),
                         [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    });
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
