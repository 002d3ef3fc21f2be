#pragma once
// Files the samples of a stream by cell, once per stream: every message whose serving level is
// recorded and that stands at a valid position other than the message before it gives its
// serving measurement to the serving cell (by the identity it records, else the cell of its
// channel and code nearest the position) and each neighbour measurement to the cell of that
// channel and code nearest the position.

#include "afx/core/CString.h"
#include "coverzones/ZoneSamples.h"

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

class IDataStream;
class ISubject;
class LogStreamData;

class CCellCoverZonePreAnalysis {
public:
    // Binds the stream: its network and that network's field names.
    void SetStream(IDataStream* stream);
    // The bound stream was not analysed yet.
    [[nodiscard]] bool NeedsAnalysis() const;
    // Walks the bound stream's messages into samples, under the wait cursor and a progress
    // window; the stream then counts as analysed. Nothing without a bound stream; a stream of a
    // network without field names files nothing.
    void Run(StreamZoneSamples& samples);
    // The stream counts as not analysed.
    void Forget(IDataStream* stream)
    {
        m_analysed.erase(stream);
        if (m_pStream == stream)
            m_pStream = nullptr;
    }

private:
    struct Measurement {
        CString channel;
        CString code;
        CString level;
    };

    // A measurement of a message as read: channel, code and level, -255 where not recorded.
    struct Heard {
        int channel;
        int code;
        int level;
    };

    void AddRecord(ISubject* subject, StreamZoneSamples& samples);
    // The integer of the field; -255 when it is not recorded.
    static int ReadFieldInt(ISubject* subject, const CString& name);
    // The position is valid and not the last one accepted, which it then becomes.
    bool AcceptPosition(const ZonePosition& at);
    // The cell a measurement at position at is filed under: key, or, when key is none, the nearest
    // cell of its channel and code; none when it lacks a value or no cell is found. Only reads the
    // project's cells, so that measurements may be keyed on several threads at once.
    std::optional<CellZoneKey> KeyOf(const Heard& heard, const ZonePosition& at, const CellZoneKey* key) const;
    // The measurement of the message at position place filed under key.
    void File(const CellZoneKey& key, std::int32_t place, int level, StreamZoneSamples& samples);
    // The list of the cell's samples.
    std::vector<ZoneSample>& ListOf(const CellZoneKey& key, StreamZoneSamples& samples);
    // Run by the stream's columns: the messages that take part found in order, their measurements
    // keyed and grouped by cell on several threads at once, then filed in the order of the
    // messages.
    void RunByColumns(const LogStreamData& columns, StreamZoneSamples& samples);

    IDataStream* m_pStream = nullptr;
    std::set<IDataStream*> m_analysed;
    // Neighbour entries read per message: the stream's count, at most this.
    static constexpr int kNeighbourEntries = 32;
    int m_nNetwork = 0;
    bool m_bHasFields = false;
    Measurement m_serving;
    CString m_strCI;
    CString m_strLAC;
    std::vector<Measurement> m_neighbours;
    ZonePosition m_last;
    // The sample list of each cell filed during a run: a look-up per measurement in the ordered
    // map of tens of thousands of cells would cost more than the rest of the run.
    std::unordered_map<std::uint64_t, std::vector<ZoneSample>*> m_lists;
};
