#include "coverage/CSingleCellCoverageLayer.h"

#include "basekit/config/CSystemConfig.h"
#include "listenkit/ISubject.h"
#include "network/CellLookups.h"

CSingleCellCoverageLayer::CSingleCellCoverageLayer(CGeopane* view)
    : CSingleCellCoverageBase(view, MapLayerSingleCellCoverage)
{}

void CSingleCellCoverageLayer::InitData(ISubject* subject)
{
    m_setChosenFreqCodes.clear();
    for (const auto& [ci, lac] : m_setCells) {
        CellParamRecord cell;
        if (FindCellByCI(GetProtocolType(), ci, lac, cell))
            m_setChosenFreqCodes.emplace(cell.Code, cell.Channel);
    }
    CSingleCellCoverageBase::InitData(subject);
}

void CSingleCellCoverageLayer::AddCell(int ci, int lac, int replace)
{
    if (replace)
        m_setCells.clear();
    m_setCells.emplace(ci, lac);
}

bool CSingleCellCoverageLayer::IsCell(int ci, int lac, const std::pair<int, int>& cell)
{
    return ci == cell.first && (GetProtocolType() != GSM || lac == cell.second);
}

std::optional<double> CSingleCellCoverageLayer::ReadServingCell(ISubject* subject)
{
    m_nServCI = m_nServLAC = -255;
    const std::optional<double> level = LevelOf(subject, 0);
    if (!level)
        return level;
    const NetworkFields& fields = Fields();
    const int protocol = GetProtocolType();
    double ci = -255.0;
    double lac = -255.0;
    subject->GetNborValue(fields.cellId, ci);
    if (protocol == GSM)
        subject->GetNborValue(fields.area, lac);
    m_nServCI = static_cast<int>(ci);
    m_nServLAC = static_cast<int>(lac);
    const struct_LineSetting& setting = g_systemConfig.GetLineInfo();
    const int byFreqCode =
        protocol == TDSCDMA || protocol == LTE ? setting.nTDFindServByFreqCode : setting.nGSMFindServByFreqCode;
    const bool incomplete = m_nServCI == -255 || (protocol == GSM && m_nServLAC == -255);
    if (byFreqCode == 1 || incomplete) {
        double code = -255.0;
        double channel = -255.0;
        subject->GetIEValueByID(m_ieIds.servingCode, code);
        subject->GetIEValueByID(m_ieIds.servingChannel, channel);
        m_nServCI = m_nServLAC = -255;
        FindCellByFreqCode(protocol, m_dSampleLon, m_dSampleLat, static_cast<int>(code), static_cast<int>(channel),
                           m_nServCI, m_nServLAC);
    }
    return level;
}

void CSingleCellCoverageLayer::ReadNeighbourCells(ISubject* subject)
{
    const int protocol = GetProtocolType();
    for (int index = 0; index < m_nNborFieldCount; ++index) {
        std::pair<int, int>& cell = m_neighbourCells[static_cast<std::size_t>(index)];
        cell = {-255, -255};
        const std::optional<FreqCode> heard = NeighbourFreqCodeOf(subject, index);
        if (!heard || !m_setChosenFreqCodes.contains({heard->code, heard->channel}))
            continue;
        if (!m_bAdjTable || !FindNeighbourCellByFreqCode(protocol, m_nServCI, m_nServLAC, heard->code, heard->channel,
                                                         cell.first, cell.second))
            FindCellByFreqCode(protocol, m_dSampleLon, m_dSampleLat, heard->code, heard->channel, cell.first,
                               cell.second);
    }
}

double CSingleCellCoverageLayer::RecordValue(ISubject* subject)
{
    m_dValue = -255.0;
    m_nCellIndex = -1;
    if (m_setCells.empty())
        return m_dValue;
    // A sample without a serving level is served by no cell, but may hear the cells as neighbours.
    const std::optional<double> serving = ReadServingCell(subject);
    const int floor = Thresholds().nSingleCellLevel;
    ReadNeighbourCells(subject);
    for (const std::pair<int, int>& cell : m_setCells) {
        if (serving && IsCell(m_nServCI, m_nServLAC, cell) && *serving >= floor) {
            m_dValue = *serving;
            m_nCellIndex = 0;
            return m_dValue;
        }
        // The first neighbour that is the cell decides for it: heard below the floor, the cell
        // does not make the point, however often it is listed again.
        for (int index = 0; index < m_nNborFieldCount; ++index) {
            const std::pair<int, int>& neighbour = m_neighbourCells[static_cast<std::size_t>(index)];
            if (neighbour.first == -255 || !IsCell(neighbour.first, neighbour.second, cell))
                continue;
            const std::optional<double> level = LevelOf(subject, index + 1);
            if (level && *level >= floor) {
                m_dValue = *level;
                m_nCellIndex = index + 1;
                return m_dValue;
            }
            break;
        }
    }
    return m_dValue;
}
