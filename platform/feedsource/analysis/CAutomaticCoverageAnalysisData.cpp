/*
 * Looks up problem segments by category and keeps the host's chosen category and segment as a
 * pair. The lookups check the category before indexing the array, so 7 or -1 gives 0 or null.
 */
#include "feedsource/analysis/CAutomaticCoverageAnalysisData.h"

CAutomaticCoverageAnalysisData::CAutomaticCoverageAnalysisData(
    IDataStream& stream, std::array<CCoverageProblemProbeData, kCategories> problems)
    : m_stream(stream), m_problems(std::move(problems))
{}

int CAutomaticCoverageAnalysisData::GetSegmentCount(int nCategory) const
{
    return nCategory >= 0 && nCategory < kCategories ? m_problems[static_cast<size_t>(nCategory)].GetSegmentCount() : 0;
}

CCoverageProblemProbeData* CAutomaticCoverageAnalysisData::GetCoverageProblemProbeDataByType(int nCategory)
{
    return nCategory >= 0 && nCategory < kCategories ? &m_problems[static_cast<size_t>(nCategory)] : nullptr;
}

void CAutomaticCoverageAnalysisData::GetCurCategoryAndSegmentNO(int& nCategory, unsigned short& nSegment) const
{
    nCategory = m_curCategory;
    nSegment = m_curSegment;
}

void CAutomaticCoverageAnalysisData::SelectSegment(int nCategory, unsigned short nSegment, IObserver* pSender)
{
    // Both values are stored before the notification, so an observer that reads the choice back
    // while being told gets the new pair.
    m_curCategory = nCategory;
    m_curSegment = nSegment;
    NotifyPosition(pSender);
}
