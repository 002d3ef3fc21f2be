/*
 * Draws lines from a selected scanner sample to the cells it scanned, and from a cell back to the
 * samples that scanned it. BuildTableDesc counts the stream's scan entries, and the TD-SCDMA loops
 * run to that count, so it must come before any line is built. BuildNeighbourLines resolves the
 * entries to cells and, on the side, leaves the strongest lines in m_vecBestLine, from which
 * GetBestCellLines fills its cache. GetNeighbourPointLines works the other way and keeps a sample
 * only when the mapper finds the given cell nearest to it.
 */
#include "scanner/CScannerBestCellLineLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/project/CProject.h"
#include "feedsource/IDataStream.h"
#include "forgeworks/CFactory.h"
#include "forgeworks/IDBMapper.h"
#include "layers/LayerManagerServices.h"
#include "layers/SampleCell.h"
#include "layers/TableDescBuilder.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "network/NetworkFields.h"
#include "scanner/ScanEntries.h"

#include <string>

namespace {

// The IE ids of a sample's scan entry k + 1 (code, channel), of the first GSM entry (BCCH, BSIC)
// and of its position.
constexpr int kFirstScanCodeId = 2500;
constexpr int kFirstScanChannelId = 2436;
constexpr int kGsmScanChannelId = 33342;
constexpr int kGsmScanCodeId = 33343;
constexpr int kLongitudeId = 2379;
constexpr int kLatitudeId = 2380;

// A value read by IE id that is not -255.
bool ReadById(ISubject* subject, int id, double& value)
{
    return subject->GetValueByID(id, value) && value != -255.0;
}

}  // namespace

CScannerBestCellLineLayer::CScannerBestCellLineLayer(CGeopane* view) : CIELayer(view) {}

int CScannerBestCellLineLayer::BuildTableDesc()
{
    // Without a stream the count keeps its earlier value.
    if (const IDataStream* stream = GetLayerStream())
        m_nNborFieldCount = stream->GetFieldCount(FindNetworkFields(TDSCDMA)->scanChannel);
    const CString ie = GetLayerParam();
    const CString ieField = g_sysProject->GetMapNameByIEName(ie);
    TableDescBuilder table(m_tableDesc);
    table.Integer(g_project->GetMapNameByIEName("MessageID"), 8);
    // Codes and channels are whole numbers and get an integer column; other parameters keep their
    // decimals.
    if (ie.Find("CellParameterID") >= 0 || ie.Find("UARFCN") >= 0)
        table.Integer(ieField, 12);
    else
        table.Double(ieField, 24, 9);
    table.Double(g_project->GetMapNameByIEName("Longitude"), 15);
    table.Double(g_project->GetMapNameByIEName("Latitude"), 15);
    table.Text(kLabelField, 256);
    return TRUE;
}

int CScannerBestCellLineLayer::DoSelect()
{
    int selectMode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &selectMode);
    if (!selection)
        return 0;
    // Either setting is enough, since one set of lines serves both; with both off, a selection
    // still returns 1.
    if (g_systemConfig.GetLineToCell() || g_systemConfig.GetLineToAdjCell())
        for (const int messageId : MessageIdsOfSelection(selection, selectMode))
            GetNeighbourLines(messageId, m_vecNeighbourLines);
    return 1;
}

void CScannerBestCellLineLayer::ShowCellLines()
{
    if (!ViewAccess::GetMapMgr(m_pView).IsCellLayerVisible(TDSCDMA) || !SelectIfSelectable())
        return;
    if (g_systemConfig.GetLineToCell() || g_systemConfig.GetLineToAdjCell())
        DrawNeighbourLines(1);
    if (g_systemConfig.GetLineToBestCell())
        DrawBestCellLines();
}

CString CScannerBestCellLineLayer::GetNeighbourFieldPrefix(CString field)
{
    // "PCCPCH_RSCP_Scan_1" gives "PCCPCH_RSCP_Scan_", to which BuildNeighbourLines appends each
    // entry's number.
    const int underscore = field.ReverseFind('_');
    return underscore < 0 ? CString() : field.Left(underscore + 1);
}

void CScannerBestCellLineLayer::BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines)
{
    // This return comes before the clearing, so the caller's list stays as it was.
    // GetBestCellLines passes an empty one and therefore caches nothing for such layers.
    if (m_strValueField.Find("RSSIS") >= 0 || m_strValueField.Find("UARFCNRS") >= 0)
        return;
    lines.clear();
    m_vecBestLine.clear();
    const bool bestLines = g_systemConfig.GetLineToBestCell() != FALSE;
    // The field name is what follows the last dash of the layer's name; without a dash the prefix
    // is empty and no label is set here.
    const int dash = m_strLayerName.ReverseFind('-');
    const CString prefix = dash < 0 ? CString() : GetNeighbourFieldPrefix(m_strLayerName.Mid(dash + 1));
    const ScanEntryNames names(m_nNborFieldCount);
    LayerManagerServices& manager = ViewAccess::GetMapMgr(m_pView);
    VisitSampleOfKey(messageId, [&](ISubject* subject, const CellLineRecord& start) {
        double best = -255.0;
        for (int i = 0; i < m_nNborFieldCount; ++i) {
            double code = -255.0;
            double channel = -255.0;
            double lon = -255.0;
            double lat = -255.0;
            // An entry lacking its code, channel or position is passed over, not taken as the end,
            // so later entries are still tried.
            if (!subject->GetIEValue(names.code[i], code) || code == -255.0 ||
                !subject->GetIEValue(names.channel[i], channel) || channel == -255.0 ||
                !subject->GetIEValue("Longitude", lon) || lon == -255.0 || !subject->GetIEValue("Latitude", lat) ||
                lat == -255.0)
                continue;
            std::optional<CellLineRecord> line =
                ScannedCellLine(manager, start, lon, lat, static_cast<int>(code), static_cast<int>(channel));
            if (!line)
                continue;
            if (!prefix.IsEmpty()) {
                // The index starts at 0 but the field names count from 1: i = 2 reads the prefix
                // followed by 3.
                subject->GetIEText(prefix + CString(std::to_string(i + 1)), line->strLabel);
                if (line->strLabel == "-255")
                    line->strLabel = "N/A";
            }
            double level = -255.0;
            // The label is set before this step, so a line kept as best carries it too; best is
            // declared outside the loop to span all entries of the sample.
            if (bestLines && subject->GetIEValue(names.level[i], level))
                KeepIfBest(*line, level, best);
            lines.push_back(*line);
        }
    });
}

void CScannerBestCellLineLayer::GetBestCellLines(int messageId, std::vector<CellLineRecord>& lines)
{
    if (const auto cached = m_mapBestLineCache.find(messageId); cached != m_mapBestLineCache.end()) {
        lines = cached->second;
        return;
    }
    // A local list, because only the side result in m_vecBestLine is wanted here; building also
    // replaces the best lines of the sample handled before.
    std::vector<CellLineRecord> scanned;
    BuildNeighbourLines(messageId, scanned);
    if (scanned.empty())
        return;
    lines = m_vecBestLine;
    m_mapBestLineCache[messageId] = m_vecBestLine;
}

void CScannerBestCellLineLayer::GetServedPointLines(int, int, std::vector<CellLineRecord>& lines)
{
    lines.clear();
}

void CScannerBestCellLineLayer::GetNeighbourPointLines(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    IDBMapper* mapper = CFactory::Instance()->CreateDBMapper();
    if (!mapper)
        return;
    VisitSamplesOfCell(
        ci, lac, [&](ISubject* subject, int protocol, const CellParamRecord& cell, CellLineRecord& line) {
            double lon = -255.0;
            double lat = -255.0;
            if (!ReadById(subject, kLongitudeId, lon) || !ReadById(subject, kLatitudeId, lat))
                return;
            const int entries = protocol == TDSCDMA ? m_nNborFieldCount : 1;
            for (int k = 0; k < entries; ++k) {
                double code = -255.0;
                double channel = -255.0;
                const int codeId = protocol == TDSCDMA ? kFirstScanCodeId + k : kGsmScanCodeId;
                const int channelId = protocol == TDSCDMA ? kFirstScanChannelId + k : kGsmScanChannelId;
                // Code and channel must both match before the mapper is asked: its search only has
                // to tell apart cells that share the pair.
                if (!ReadById(subject, codeId, code) || code != cell.Code || !ReadById(subject, channelId, channel) ||
                    channel != cell.Channel)
                    continue;
                int foundCi = -255;
                int foundLac = -255;
                const int found =
                    protocol == TDSCDMA
                        ? mapper->FindNearestCell(lon, lat, cell.Code, cell.Channel, foundLac, foundCi)
                        : mapper->FindNearestGsmCell(lon, lat, cell.Code, cell.Channel, foundLac, foundCi);
                // If another cell with the same pair is nearer, the sample gets no line for this
                // entry. For TD-SCDMA the CI alone decides; for GSM the LAC must agree as well.
                if (found == 1 && foundCi == ci && (protocol == TDSCDMA || foundLac == lac)) {
                    lines.push_back(line);
                    // Leaves the visitor for this sample only, so a sample gets at most one line
                    // even if later entries match too.
                    return;
                }
            }
        });
}
