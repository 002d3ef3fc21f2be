/*
 * Sorts the measurements of one bound stream by cell, each as a level and an index into the list
 * of accepted positions. SetStream resolves the network's field names; Run then hands the work to
 * RunByColumns when the subject offers columns, or else walks the records through AddRecord, KeyOf
 * and File. Run appends to the samples it is given and does not itself ask whether the stream was
 * done before, so NeedsAnalysis has to be asked first.
 */
#include "coverzones/CCellCoverZonePreAnalysis.h"

#include "afx/window/Cursors.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/progress/CProgressWnd.h"
#include "feedsource/IDataStream.h"
#include "feedsource/stream/IRecordColumns.h"
#include "layers/LoadProgress.h"
#include "listenkit/ISubject.h"
#include "network/CellLookups.h"
#include "network/NetworkFields.h"
#include "network/ProtocolNames.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kLongitudeIE = 2379;
constexpr int kLatitudeIE = 2380;
constexpr int kNoValue = -255;

double ReadIEDouble(ISubject* subject, int id)
{
    double value = kNoValue;
    // A failed read gives -255 whatever the call left in value; no longitude or latitude has that
    // value.
    return subject->GetValueByID(id, value) ? value : kNoValue;
}

CString Numbered(const char* prefix, int index)
{
    return CString(prefix) + std::to_string(index).c_str();
}

}  // namespace

void CCellCoverZonePreAnalysis::SetStream(IDataStream* stream)
{
    m_pStream = stream;
    m_nNetwork = stream ? GetProtocolTypeByName(stream->GetProtocolName()) : 0;
    const NetworkFields* fields = FindNetworkFields(m_nNetwork);
    m_bHasFields = fields != nullptr;
    // Emptied before the early returns, so that a stream without field names or neighbour fields
    // does not keep the entries of the stream bound before it.
    m_neighbours.clear();
    if (!fields)
        return;
    m_serving = {fields->channel, fields->code, fields->servingLevel};
    m_strCI = fields->cellId;
    m_strLAC = fields->area;
    if (!fields->neighbourChannel)
        return;
    // Entries the stream does not have read as empty: only those it has are read.
    const int count = std::min(kNeighbourEntries, stream->GetFieldCount(fields->neighbourCountPrefix));
    // Entries are numbered from 0: a stream with 40 of them is read from 0 to 31, one with none
    // leaves the list empty.
    for (int i = 0; i < count; ++i)
        m_neighbours.push_back({Numbered(fields->neighbourChannel, i), Numbered(fields->neighbourCode, i),
                                Numbered(fields->neighbourLevel, i)});
}

bool CCellCoverZonePreAnalysis::NeedsAnalysis() const
{
    // A stream is known by its address alone, so Forget must be called before a stream goes away;
    // a later one at the same address would otherwise count as analysed.
    return m_pStream && !m_analysed.contains(m_pStream);
}

void CCellCoverZonePreAnalysis::Run(StreamZoneSamples& samples)
{
    ISubject* subject = m_pStream ? m_pStream->GetSubject(IDataStream::kStreamViewSubject) : nullptr;
    if (!subject)
        return;
    const CWaitCursor wait;
    CProgressWnd window(FALSE);
    window.GoModal("预分析路测数据...");
    window.SetText("预分析路测数据...");
    window.SetRange(0, std::max(1, m_pStream->GetMessageCount()), 1);
    // Back to -255, -255, so that the first position of this stream is not compared with the last
    // one of an earlier run.
    m_last = {};
    // The entries point into the samples of the run that made them, and this run may be given
    // others.
    m_lists.clear();
    const auto* source = dynamic_cast<const IRecordColumns*>(subject);
    const LogStreamData* columns = source ? source->GetRecordColumns() : nullptr;
    if (m_bHasFields && columns) {
        RunByColumns(*columns, samples);
        window.SetPos(m_pStream->GetMessageCount());
    }
    else if (m_bHasFields) {
        LoadProgress progress(window);
        subject->BeginIteration();
        subject->MoveFirst();
        // The last record is tested for before moving on, so it is still handled and the walk does
        // not step beyond it.
        for (bool more = !subject->IsEmpty(); more; more = !subject->IsLastRecord() && subject->MoveNext()) {
            // The serving level decides whether the message takes part at all.
            if (ReadFieldInt(subject, m_serving.level) != kNoValue)
                AddRecord(subject, samples);
            progress.Step();
        }
        subject->EndIteration();
    }
    m_lists.clear();
    // Also reached when the network has no field names, so that such a stream is not tried again.
    m_analysed.insert(m_pStream);
}

int CCellCoverZonePreAnalysis::ReadFieldInt(ISubject* subject, const CString& name)
{
    double value = kNoValue;
    // The cast cuts off the fraction towards zero: a level of -85.6 is read as -85.
    return subject->GetIEValue(name, value) ? static_cast<int>(value) : kNoValue;
}

bool CCellCoverZonePreAnalysis::AcceptPosition(const ZonePosition& at)
{
    if (!IsValidLont(at.lon) || !IsValidLati(at.lat))
        return false;
    // The comparison is with the last accepted position, and a refused one leaves m_last alone.
    // Positions A, A, B, A give A, B, A; A, an invalid one and A again give a single A.
    if (IsEqualDouble(at.lon, m_last.lon, 8) && IsEqualDouble(at.lat, m_last.lat, 8))
        return false;
    m_last = at;
    return true;
}

void CCellCoverZonePreAnalysis::AddRecord(ISubject* subject, StreamZoneSamples& samples)
{
    const ZonePosition at{ReadIEDouble(subject, kLongitudeIE), ReadIEDouble(subject, kLatitudeIE)};
    if (!AcceptPosition(at))
        return;
    // Stored before any measurement is keyed, so a message for which no cell is found still has
    // its position in the list.
    samples.positions.push_back(at);
    const auto place = static_cast<std::int32_t>(samples.positions.size() - 1);
    const int ci = ReadFieldInt(subject, m_strCI);
    const int lac = m_nNetwork == GSM ? ReadFieldInt(subject, m_strLAC) : kNoValue;
    // For GSM one of the two numbers is enough: an area code of 100 without a cell identity gives
    // the key (-255, 100). Elsewhere the cell identity alone decides.
    const bool identified = m_nNetwork == GSM ? ci != kNoValue || lac != kNoValue : ci != kNoValue;
    const CellZoneKey serving{ci, lac};
    const auto file = [&](const Measurement& names, const CellZoneKey* key) {
        const Heard heard{ReadFieldInt(subject, names.channel), ReadFieldInt(subject, names.code),
                          ReadFieldInt(subject, names.level)};
        if (const std::optional<CellZoneKey> cell = KeyOf(heard, at, key))
            File(*cell, place, heard.level, samples);
    };
    file(m_serving, identified ? &serving : nullptr);
    for (const Measurement& neighbour : m_neighbours)
        file(neighbour, nullptr);
}

std::optional<CellZoneKey> CCellCoverZonePreAnalysis::KeyOf(const Heard& heard, const ZonePosition& at,
                                                            const CellZoneKey* key) const
{
    // Tested before the given key is used: an identified serving cell whose code was not recorded
    // files nothing either.
    if (heard.channel == kNoValue || heard.code == kNoValue || heard.level == kNoValue)
        return std::nullopt;
    if (key)
        return *key;
    CellZoneKey found{kNoValue, kNoValue};
    if (!FindCellByFreqCode(m_nNetwork, at.lon, at.lat, heard.code, heard.channel, found.first, found.second))
        return std::nullopt;
    // Only GSM cells are told apart by their area code.
    if (m_nNetwork != GSM)
        found.second = kNoValue;
    return found;
}

void CCellCoverZonePreAnalysis::File(const CellZoneKey& key, std::int32_t place, int level, StreamZoneSamples& samples)
{
    ListOf(key, samples).push_back({place, level});
}

std::vector<ZoneSample>& CCellCoverZonePreAnalysis::ListOf(const CellZoneKey& key, StreamZoneSamples& samples)
{
    // A reference to the slot, which is null at the cell's first measurement and is then filled
    // for the later ones. The pointer stays good while cells are added, because a std::map does
    // not move its elements.
    std::vector<ZoneSample>*& list = m_lists[CellZoneId(key)];
    if (!list)
        list = &samples.cells[key];
    return *list;
}
