/*
 * Turns a sample that receives a chosen cell into a point with that cell's level. AddCell fills
 * m_setCells, and InitData derives m_setChosenFreqCodes from it before the base's load, so the
 * cells must be chosen first. For each sample, RecordValue identifies the serving cell, then the
 * neighbours with its help, and then looks for the chosen cells in turn.
 */
#include "coverage/CSingleCellCoverageLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "network/CellLookups.h"

CSingleCellCoverageLayer::CSingleCellCoverageLayer(CGeopane* view)
    : CSingleCellCoverageBase(view, MapLayerSingleCellCoverage)
{}

void CSingleCellCoverageLayer::InitData(ISubject* subject)
{
    m_setChosenFreqCodes.clear();
    // A chosen cell that is not found adds no pair here, so it lets no neighbour through; as
    // serving cell it can still match by its identity.
    for (const auto& [ci, lac] : m_setCells) {
        CellParamRecord cell;
        if (FindCellByCI(GetProtocolType(), ci, lac, cell))
            m_setChosenFreqCodes.emplace(cell.Code, cell.Channel);
    }
    // Neighbours are looked up among the relations, on several threads at once by columns.
    if (m_bAdjTable)
        PrepareCellLookups(true);
    CSingleCellCoverageBase::InitData(subject);
}

void CSingleCellCoverageLayer::AddCell(int ci, int lac, int replace)
{
    if (replace)
        m_setCells.clear();
    m_setCells.emplace(ci, lac);
}

bool CSingleCellCoverageLayer::IsCell(int ci, int lac, const CellId& cell)
{
    // Only GSM compares the LAC: in other networks ReadServingCell can leave the serving LAC at
    // -255, and comparing it would lose the match.
    return ci == cell.first && (GetProtocolType() != GSM || lac == cell.second);
}

std::optional<double> CSingleCellCoverageLayer::ReadServingCell(const SampleReading& sample, CellId& serving)
{
    serving = {-255, -255};
    const std::optional<double> level = sample.HeardLevel(0);
    if (!level)
        return level;
    const int protocol = GetProtocolType();
    double ci = -255.0;
    double lac = -255.0;
    sample.ReadCellId(ci);
    if (protocol == GSM)
        sample.ReadArea(lac);
    serving = {static_cast<int>(ci), static_cast<int>(lac)};
    const struct_LineSetting& setting = g_systemConfig.GetLineInfo();
    const int byFreqCode =
        protocol == TDSCDMA || protocol == LTE ? setting.nTDFindServByFreqCode : setting.nGSMFindServByFreqCode;
    // A GSM identity needs both parts: CI 1234 with LAC -255 goes to the search by code and
    // channel, while in other networks the CI alone will do.
    const bool incomplete = serving.first == -255 || (protocol == GSM && serving.second == -255);
    if (byFreqCode == 1 || incomplete) {
        double code = -255.0;
        double channel = -255.0;
        sample.ReadServingCode(code);
        sample.ReadServingChannel(channel);
        serving = {-255, -255};
        FindCellByFreqCode(protocol, sample.Longitude(), sample.Latitude(), static_cast<int>(code),
                           static_cast<int>(channel), serving.first, serving.second);
    }
    return level;
}

// The array has room for 32 neighbours, so m_nNborFieldCount must not exceed 32.
void CSingleCellCoverageLayer::ReadNeighbourCells(const SampleReading& sample, const CellId& serving,
                                                  std::array<CellId, 32>& cells)
{
    const int protocol = GetProtocolType();
    for (int index = 0; index < m_nNborFieldCount; ++index) {
        CellId& cell = cells[static_cast<std::size_t>(index)];
        cell = {-255, -255};
        const std::optional<FreqCode> heard = sample.NeighbourFreqCode(index);
        // Skipping the codes and channels of no chosen cell spares the lookups below; such a
        // neighbour stays at -255, which RecordValue passes over.
        if (!heard || !m_setChosenFreqCodes.contains({heard->code, heard->channel}))
            continue;
        // The relations come first because they tie the neighbour to the serving cell; the search
        // by position runs when there are none or they give no cell.
        if (!m_bAdjTable || !FindNeighbourCellByFreqCode(protocol, serving.first, serving.second, heard->code,
                                                         heard->channel, cell.first, cell.second))
            FindCellByFreqCode(protocol, sample.Longitude(), sample.Latitude(), heard->code, heard->channel, cell.first,
                               cell.second);
    }
}

SamplePoint CSingleCellCoverageLayer::RecordValue(const SampleReading& sample)
{
    SamplePoint point;
    if (m_setCells.empty())
        return point;
    // A sample without a serving level is served by no cell, but may hear the cells as neighbours.
    CellId servingCell;
    const std::optional<double> serving = ReadServingCell(sample, servingCell);
    const int floor = Thresholds().nSingleCellLevel;
    std::array<CellId, 32> neighbours;
    ReadNeighbourCells(sample, servingCell, neighbours);
    for (const CellId& cell : m_setCells) {
        // A chosen serving cell below the floor does not end the search: its neighbour entries are
        // still tried.
        if (serving && IsCell(servingCell.first, servingCell.second, cell) && *serving >= floor) {
            point.value = *serving;
            point.cells.Add(0);
            return point;
        }
        // The first neighbour that is the cell decides for it: heard below the floor, the cell
        // does not make the point, however often it is listed again.
        for (int index = 0; index < m_nNborFieldCount; ++index) {
            const CellId& neighbour = neighbours[static_cast<std::size_t>(index)];
            if (neighbour.first == -255 || !IsCell(neighbour.first, neighbour.second, cell))
                continue;
            const std::optional<double> level = sample.HeardLevel(index + 1);
            if (level && *level >= floor) {
                point.value = *level;
                point.cells.Add(index + 1);
                return point;
            }
            // Ends the search for this cell only. With a floor of -90, a cell heard at -95 in
            // index 0 and at -80 in index 2 gives no point, and the next chosen cell is tried.
            break;
        }
    }
    return point;
}
