// The IE layer's lines to cells: from selected samples to their serving, neighbour and best
// cells, and from a cell to the samples it serves or that hear it.
#include "drivetest/CIELayer.h"

#include "basekit/config/CSystemConfig.h"
#include "basekit/project/CProject.h"
#include "layers/CLayerObserver.h"
#include "layers/LayerManagerServices.h"
#include "layers/SampleCell.h"
#include "layers/ViewAccess.h"
#include "listenkit/ISubject.h"
#include "mapctl/CMap1Ex.h"
#include "mapctl/CreateLine.h"
#include "network/CellLookups.h"
#include "network/NetworkFields.h"
#include "network/ProtocolTypeEnum.h"

#include <optional>
#include <string>

// GetSelectedRecords writes the select mode that MessageIdsOfSelection then needs, so the two
// calls must keep this order. No selection gives an empty list.
std::vector<int> CIELayer::SelectedMessageIds()
{
    int selectMode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &selectMode);
    return selection ? MessageIdsOfSelection(selection, selectMode) : std::vector<int>();
}

void CIELayer::ShowCellLines()
{
    // Best-cell lines are added only if the ordinary cell lines were shown and the setting asks
    // for them.
    if (ShowSampleCellLines(1) && g_systemConfig.GetLineToBestCell())
        DrawBestCellLines();
}

// Gathers the lines of the selected samples into the two member lists without drawing them.
// Returns 0 when nothing is selected and 1 otherwise, even if both line settings are off and no
// line was gathered.
int CIELayer::DoSelect()
{
    int selectMode = -1;
    const LPDISPATCH selection = ViewAccess::GetMapMgr(m_pView).GetSelectedRecords(m_strLayerName, &selectMode);
    if (!selection)
        return 0;
    // The neighbour lines drawn are limited per sample, so that every selected sample shows its
    // strongest neighbours.
    const std::size_t perSample = static_cast<unsigned>(g_systemConfig.GetLineNCellCount());
    for (const int messageId : MessageIdsOfSelection(selection, selectMode)) {
        if (g_systemConfig.GetLineToCell())
            GetServingLines(messageId, m_vecServingLines);
        if (g_systemConfig.GetLineToAdjCell()) {
            std::vector<CellLineRecord> lines;
            GetNeighbourLines(messageId, lines);
            // Taking the smaller size means the list can only shrink: 8 lines with a limit of 3
            // leave the first 3, while 2 lines stay 2 and are not padded with blank records. The
            // order from GetNeighbourLines therefore decides which ones survive.
            lines.resize(std::min(lines.size(), perSample));
            m_vecNeighbourLines.insert(m_vecNeighbourLines.end(), lines.begin(), lines.end());
        }
    }
    return 1;
}

int CIELayer::GetNeighbourLineCount()
{
    // DoSelect collects at most the configured count per sample; all collected lines are drawn.
    return -1;
}

void CIELayer::BuildServingLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    // The layer may show a numbered neighbour field, so its value field is turned into an IE name
    // and then into the serving counterpart: NborRxLev_3 becomes RxLev.
    const CString servingField = GetServingFieldName(g_project->GetIENameByMapName(m_strValueField));
    if (const std::optional<CellLineRecord> line = SampleServingLine(messageId, servingField))
        lines.push_back(*line);
    // BuildBestCellLines picks its result up from this member, so the serving line is left there
    // as the best one.
    m_vecBestLine = lines;
}

// Makes one line per neighbour whose cell line can be built, labelled with that neighbour's value
// of the layer's parameter. As a side effect it leaves the strongest ones in m_vecBestLine, but
// only while the best-cell setting is on; otherwise that list ends up empty.
void CIELayer::BuildNeighbourLines(int messageId, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    m_vecBestLine.clear();
    const bool bestLines = g_systemConfig.GetLineToBestCell() != FALSE;
    const int protocol = GetProtocolType();
    const int dash = m_strLayerName.ReverseFind('-');
    // The parameter is the text after the last dash of the layer name. Without a dash, or for a
    // parameter that has no numbered neighbours, the prefix is empty and the lines keep the label
    // NeighbourCellLine gave them.
    const CString prefix = dash < 0 ? CString() : GetNeighbourFieldPrefix(m_strLayerName.Mid(dash + 1));
    VisitSampleOfKey(messageId, [&](ISubject* subject, const CellLineRecord& start) {
        double best = -255.0;
        for (int i = 0; i < m_nNborFieldCount; ++i) {
            double level = -255.0;
            std::optional<CellLineRecord> line = NeighbourCellLine(subject, protocol, i, start, &level);
            if (!line)
                continue;
            if (!prefix.IsEmpty()) {
                CString field = prefix;
                // The loop index completes the field name: prefix NborRxLev_ and index 2 give
                // NborRxLev_2.
                field += std::to_string(i).c_str();
                subject->GetNborText(field, line->strLabel);
                if (line->strLabel == "-255")
                    line->strLabel = "N/A";
            }
            if (bestLines)
                KeepIfBest(*line, level, best);
            lines.push_back(*line);
        }
    });
}

// The caller starts with an empty list and best at -255. Levels -80, -75, -75, -90 in turn give:
// -80 is kept, the first -75 clears the list and takes its place, the second is added, -90 is
// dropped, and two lines remain.
void CIELayer::KeepIfBest(const CellLineRecord& line, double level, double& best)
{
    if (level == -255.0 || level < best)
        return;
    if (level > best) {
        m_vecBestLine.clear();
        best = level;
    }
    m_vecBestLine.push_back(line);
}

// Compares the serving level with each neighbour's and stops at the first stronger one. With
// serving at -85, neighbours at -90 and -85 give 1, because a tie goes to the serving cell, while
// one at -80 gives 0. Without a serving level, any neighbour that has a level gives 0.
int CIELayer::GetBestCellKind(int messageId)
{
    ISubject* subject = m_pObserver->GetSubject();
    if (!subject)
        return -1;
    const int protocol = GetProtocolType();
    const NetworkFields* fields = FindNeighbourFields(protocol);
    const char* levelField = fields ? fields->servingLevel : nullptr;
    const SampleIteration iteration(subject, messageId);
    double serving = -255.0;
    // The null test comes first, so a protocol without a field entry counts as having no serving
    // level. A value of -255 that was read is treated as missing too.
    const bool servingRead = levelField && subject->GetNborValue(levelField, serving) && serving != -255.0;
    // Only neighbours whose cell is drawn can be the best cell: a stronger one without a shape
    // must not hand the best line to a weaker neighbour.
    for (int i = 0; i < m_nNborFieldCount; ++i) {
        const std::optional<NeighbourCell> neighbour =
            NeighbourCell::Find(subject, protocol, i, ViewAccess::GetMapMgr(m_pView));
        if (!neighbour || neighbour->level == -255.0)
            continue;
        if (!servingRead || neighbour->level > serving)
            return 0;
    }
    return servingRead ? 1 : -1;
}

// Runs the serving or the neighbour build for its side effect on m_vecBestLine and returns that
// list, since scratch holds every neighbour line and not just the strongest. When there is no
// level to compare, or the build gave no line, the caller's list is left untouched.
void CIELayer::BuildBestCellLines(int messageId, std::vector<CellLineRecord>& lines)
{
    std::vector<CellLineRecord> scratch;
    switch (GetBestCellKind(messageId)) {
    case 1: BuildServingLines(messageId, scratch); break;
    case 0: BuildNeighbourLines(messageId, scratch); break;
    default: return;
    }
    if (!scratch.empty())
        lines = m_vecBestLine;
}

// An empty result is cached as well, so a sample without a best cell is not worked out again. The
// message id is the whole key, so whatever changes a sample's lines has to go through
// ClearLineCache.
void CIELayer::GetBestCellLines(int messageId, std::vector<CellLineRecord>& lines)
{
    auto found = m_mapBestLineCache.find(messageId);
    if (found == m_mapBestLineCache.end()) {
        // A fresh vector is needed because BuildBestCellLines may return without writing; passing
        // the caller's list could cache lines of another sample.
        std::vector<CellLineRecord> built;
        BuildBestCellLines(messageId, built);
        found = m_mapBestLineCache.emplace(messageId, std::move(built)).first;
    }
    lines = found->second;
}

void CIELayer::DrawBestCellLines()
{
    // One point object is created up front and shared by all labels; if it cannot be created, no
    // line is drawn either.
    moLib::CMoPoint labelPoint;
    if (!labelPoint.CreateDispatch("MapObjects2.Point"))
        return;
    moLib::CMap1Ex* map = ViewAccess::GetMapPtr(m_pView);
    std::vector<CellLineRecord> lines;
    for (const int messageId : SelectedMessageIds()) {
        GetBestCellLines(messageId, lines);
        for (const CellLineRecord& line : lines) {
            map->DrawShape(CreateLine(line.dFromX, line.dFromY, line.dToX, line.dToY), GetLineSymbol(5).GetDispatch());
            DrawLineLabel(line, 1, 1, labelPoint);
        }
    }
}

// The line handed to the visit runs from the cell's shape to the position stored in the feature
// index. It is built anew for each sample, so a visit may change it freely.
void CIELayer::VisitSamplesOfCell(int ci, int lac, const SampleVisit& visit)
{
    const moLib::CMoPoint cellPoint = ViewAccess::GetMapMgr(m_pView).FindCellShape(lac, ci);
    const int protocol = GetProtocolType();
    CellParamRecord cell;
    ISubject* subject = m_pObserver->GetSubject();
    // The cell lookup is last in the chain, so it runs only when the protocol, the shape and the
    // subject have passed; it also fills the cell record given to the visit.
    if ((protocol != TDSCDMA && protocol != GSM) || cellPoint.IsEmpty() || !subject ||
        !FindCellByCI(protocol, ci, lac, cell))
        return;
    const SampleIteration iteration(subject);
    for (std::size_t place = 0; place < m_featureIndex.GetCount(); ++place) {
        const FeatureIndex::Entry& entry = m_featureIndex.At(place);
        // An index entry whose record cannot be located is skipped, so the visit does not read
        // values of another record.
        if (!subject->LocateRecord(entry.id))
            continue;
        CellLineRecord line;
        line.dFromX = cellPoint.GetX();
        line.dFromY = cellPoint.GetY();
        line.dToX = entry.x;
        line.dToY = entry.y;
        visit(subject, protocol, cell, line);
    }
}

void CIELayer::GetServedPointLines(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    VisitSamplesOfCell(ci, lac,
                       [&](ISubject* subject, int protocol, const CellParamRecord& cell, CellLineRecord& line) {
                           SampleCell sample = SampleCell::Read(subject, protocol);
                           // A first filter: the sample goes on if its ci matches, or if both code
                           // and channel match. One that shares only the channel is dropped here.
                           if (sample.ci != cell.CI && (sample.code != cell.Code || sample.channel != cell.Channel))
                               return;
                           line.nFirstFlag = sample.ChooseServingCell();
                           // The ci is tested again after ChooseServingCell, so a sample let
                           // through by code and channel counts only if its ci is now the cell's.
                           // GSM must match the lac as well; TD-SCDMA is decided by the ci alone.
                           if (sample.ci == cell.CI && (protocol != GSM || sample.lac == cell.LAC))
                               lines.push_back(line);
                       });
}

void CIELayer::GetNeighbourPointLines(int ci, int lac, std::vector<CellLineRecord>& lines)
{
    lines.clear();
    VisitSamplesOfCell(
        ci, lac, [&](ISubject* subject, int protocol, const CellParamRecord& cell, CellLineRecord& line) {
            double lon = -255.0;
            double lat = -255.0;
            // The position is needed for the lookup by code and channel below, so a sample with
            // either coordinate unread or at -255 is left out.
            if (!subject->GetNborValue("Longitude", lon) || !subject->GetNborValue("Latitude", lat) || lon == -255.0 ||
                lat == -255.0)
                return;
            for (int i = 0; i < m_nNborFieldCount; ++i) {
                const std::optional<FreqCode> heard = FreqCode::ReadNeighbour(subject, protocol, i);
                // This comparison spares the lookup for neighbours that cannot be the cell.
                if (!heard || heard->code != cell.Code || heard->channel != cell.Channel)
                    continue;
                int foundCi = -255;
                int foundLac = -255;
                // Equal code and channel do not yet prove it is this cell, so the cell found for
                // them at the sample's position must have the same ci, and for GSM the same lac.
                if (!FindCellByFreqCode(protocol, lon, lat, heard->code, heard->channel, foundCi, foundLac) ||
                    foundCi != cell.CI || (protocol == GSM && foundLac != cell.LAC))
                    continue;
                // One line per sample, however many of its neighbours name the cell.
                lines.push_back(line);
                // This leaves the visit of the current sample only; VisitSamplesOfCell goes on
                // with the next one.
                return;
            }
        });
}
