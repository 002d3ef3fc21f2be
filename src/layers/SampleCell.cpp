// What a drive-test sample records of its cells, and the cells and lines that makes it name.
#include "layers/SampleCell.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/geo/GeoMath.h"
#include "listenkit/ISubject.h"
#include "molib/data/wrappers/CMoRecordset.h"
#include "network/CellLookups.h"
#include "network/ProtocolFieldNames.h"
#include "network/ProtocolTypeEnum.h"

namespace {

// The field as an integer; -255 when it is not recorded.
int ReadInteger(ISubject* subject, const CString& field)
{
    // An empty field name gives -255 without asking the subject. A fraction is cut off, so 12.9
    // reads as 12.
    double value = -255.0;
    return !field.IsEmpty() && subject->GetNborValue(field, value) ? static_cast<int>(value) : -255;
}

double ReadNumber(ISubject* subject, const char* field)
{
    double value = -255.0;
    // The answer of GetNborValue decides, not what it may have left in value.
    return subject->GetNborValue(field, value) ? value : -255.0;
}

}  // namespace

SampleIteration::SampleIteration(ISubject* subject) : m_subject(subject)
{
    m_subject->BeginIteration();
}

SampleIteration::SampleIteration(ISubject* subject, int messageId) : SampleIteration(subject)
{
    // The iteration is already begun by the constructor delegated to, and from then on the
    // destructor ends it, even if this call throws.
    m_subject->LocateRecord(messageId);
}

SampleIteration::~SampleIteration()
{
    m_subject->EndIteration();
}

SampleCell SampleCell::Read(ISubject* subject, int protocol)
{
    SampleCell sample;
    sample.protocol = protocol;
    CString channel;
    CString code;
    CString ci;
    CString lac;
    // The protocol decides the field names; a name left empty makes its member -255 through
    // ReadInteger.
    GetFreqCodeFieldNames(protocol, channel, code);
    GetCellIdFieldNames(protocol, ci, lac);
    sample.ci = ReadInteger(subject, ci);
    sample.lac = ReadInteger(subject, lac);
    sample.code = ReadInteger(subject, code);
    sample.channel = ReadInteger(subject, channel);
    sample.lon = ReadNumber(subject, "Longitude");
    sample.lat = ReadNumber(subject, "Latitude");
    return sample;
}

// The answer judges the identity as recorded, so it is worked out before ci and lac are
// overwritten by the cell the lines go to.
int SampleCell::ChooseServingCell()
{
    // TD-SCDMA needs only the ci, GSM the lac as well. For other protocols the identity counts as
    // unknown, so the answer is 0.
    const bool identityKnown = ci != -255 && (protocol == TDSCDMA || (protocol == GSM && lac != -255));
    CellParamRecord cell;
    const bool found = identityKnown && FindCellByCI(protocol, ci, lac, cell);
    // A cell found with the measured code but another channel gives 0: both have to match.
    const int consistent = found && cell.Code == code && cell.Channel == channel ? 1 : 0;
    const struct_LineSetting& setting = g_systemConfig.GetLineInfo();
    // Protocols other than these two have no switch here and go by channel and code.
    const bool byIdentity =
        (protocol == TDSCDMA && !setting.nTDFindServByFreqCode) || (protocol == GSM && !setting.nGSMFindServByFreqCode);
    if (byIdentity) {
        if (!found || ci == -255 || (protocol == GSM && lac == -255))
            FindCellByFreqCode(protocol, lon, lat, code, channel, ci, lac);
    }
    else {
        // The recorded identity is cleared first so that it cannot pass for the result of the
        // search.
        ci = -255;
        lac = -255;
        FindCellByFreqCode(protocol, lon, lat, code, channel, ci, lac);
    }
    return consistent;
}

int SampleCell::CarrierFlag(ISubject* subject) const
{
    if (protocol != TDSCDMA)
        return 1;
    const double carrier = ReadNumber(subject, "WorkingCarrier");
    // A carrier that is not recorded counts as agreeing. With channel 10055, a carrier of 10063
    // gives 0, and one of 10055 or none gives 1.
    return carrier != -255.0 && static_cast<int>(carrier) != channel ? 0 : 1;
}

std::optional<FreqCode> FreqCode::ReadNeighbour(ISubject* subject, int protocol, int index)
{
    CString channel;
    CString code;
    if (!GetNborFreqCodeFieldNames(protocol, index, channel, code))
        return std::nullopt;
    FreqCode heard;
    heard.code = ReadInteger(subject, code);
    heard.channel = ReadInteger(subject, channel);
    // Code and channel identify a cell only together, so half a pair is dropped.
    if (heard.code == -255 || heard.channel == -255)
        return std::nullopt;
    return heard;
}

// Each step needs the one before: the pair heard gives the identity, and the identity gives the
// shape on the map. Failing at any of them gives no neighbour.
std::optional<NeighbourCell> NeighbourCell::Find(ISubject* subject, int protocol, int index,
                                                 LayerManagerServices& manager)
{
    const std::optional<FreqCode> heard = FreqCode::ReadNeighbour(subject, protocol, index);
    if (!heard)
        return std::nullopt;
    NeighbourCell neighbour;
    const double lon = ReadNumber(subject, "Longitude");
    const double lat = ReadNumber(subject, "Latitude");
    if (!FindCellByFreqCode(protocol, lon, lat, heard->code, heard->channel, neighbour.ci, neighbour.lac))
        return std::nullopt;
    neighbour.point = manager.FindCellShape(neighbour.lac, neighbour.ci);
    if (neighbour.point.IsEmpty())
        return std::nullopt;
    CString level;
    // The level is optional: a neighbour without a level field is still returned, with -255.
    if (GetNborLevelFieldName(protocol, index, level))
        subject->GetNborValue(level, neighbour.level);
    return neighbour;
}

bool SampleCell::ChooseNetLineCell(const struct_LineSetting& setting)
{
    const int p = protocol;
    // LTE shares the TD-SCDMA switch.
    const bool byFreqCode = (p == GSM && setting.nGSMFindServByFreqCode) ||
                            (p == TDSCDMA && setting.nTDFindServByFreqCode) ||
                            (p == LTE && setting.nTDFindServByFreqCode);
    if (byFreqCode) {
        ci = -255;
        lac = -255;
        return FindCellByFreqCode(p, lon, lat, code, channel, ci, lac);
    }
    // GSM counts as unknown only when both parts are missing, so ci -255 with lac 100 is still
    // looked up by identity first. Other protocols depend on the ci alone.
    const bool unknown = p == GSM ? ci == -255 && lac == -255 : ci == -255;
    CellParamRecord cell;
    if (unknown || !FindCellByCI(p, ci, lac, cell)) {
        // The search works on copies, so that a failed one leaves the recorded identity in place.
        int foundCi = ci;
        int foundLac = lac;
        if (FindCellByFreqCode(p, lon, lat, code, channel, foundCi, foundLac)) {
            ci = foundCi;
            lac = foundLac;
        }
    }
    // True even when neither search found a cell; only the branch by channel and code above can
    // answer false.
    return true;
}

std::optional<double> ServingLevelOf(ISubject* subject, int protocol, const CString& levelField)
{
    double level = -255.0;
    if (!levelField.IsEmpty() && subject->GetNborValue(levelField, level) && level != -255.0)
        return level;
    // A level recorded as -255 counts as missing, so a GSM sample comes here in that case too.
    if (protocol == GSM && subject->GetNborValue("RxLev_Sub", level) && level != -255.0)
        return level;
    return std::nullopt;
}

double DistanceToCell(int protocol, const CellLineRecord& line, int ci, int lac)
{
    CellParamRecord cell;
    if (!FindCellByCI(protocol, ci, lac, cell))
        return 0.0;
    // The line's start has its longitude in X and its latitude in Y, in the same order as the
    // cell's position.
    return CalDistance(line.dFromX, line.dFromY, cell.Longitude, cell.Latitude);
}

std::vector<int> MessageIdsOfSelection(LPDISPATCH selection, int selectMode)
{
    std::vector<int> ids;
    moLib::CMoRecordset records(selection);
    const moLib::CMoField idField = records.GetFields().Item("MessageID");
    if (idField.IsEmpty())
        return ids;
    for (records.MoveFirst(); !records.GetEOF(); records.MoveNext()) {
        // The id may be held as a long or as a double, whose fraction is cut; a record with any
        // other type adds no id.
        const moLib::AttributeValue value = idField.GetValue();
        if (const long* id = std::get_if<long>(&value))
            ids.push_back(static_cast<int>(*id));
        else if (const double* number = std::get_if<double>(&value))
            ids.push_back(static_cast<int>(*number));
        // Point selection stops after the first record, even when that record gave no id.
        if (selectMode == 0)
            break;
    }
    return ids;
}
