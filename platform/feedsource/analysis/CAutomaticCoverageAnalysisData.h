#pragma once
// The automatic coverage analysis of a TD-SCDMA stream (subject type 11): the
// problem segments of each of the seven categories (COVERPROBLEMCATEGORY 0..6:
// weak coverage, over coverage, strong interference, pinpoint coverage, no
// dominant cell, missing co-channel neighbour, indoor leakage), and the segment
// the host has chosen. Choosing a segment tells the observers with the
// position notification.

#include "feedsource/analysis/CCoverageProblemProbeData.h"
#include "listenkit/ISubject.h"

#include <array>

class IDataStream;

class CAutomaticCoverageAnalysisData : public ISubject {
public:
    static constexpr int kSubjectType = 11;
    static constexpr int kCategories = 7;

    // The probe data of every category, in category order.
    CAutomaticCoverageAnalysisData(IDataStream& stream, std::array<CCoverageProblemProbeData, kCategories> problems);

    IDataStream* GetDataStream() const override { return &m_stream; }
    int GetSubjectType() const override { return kSubjectType; }

    // 0 outside 0..6.
    int GetSegmentCount(int nCategory) const;
    // Null outside 0..6.
    CCoverageProblemProbeData* GetCoverageProblemProbeDataByType(int nCategory);
    // The chosen segment; category -1 and segment 0 before any choice.
    void GetCurCategoryAndSegmentNO(int& nCategory, unsigned short& nSegment) const;
    // Makes a segment the chosen one and tells every observer but the sender.
    void SelectSegment(int nCategory, unsigned short nSegment, IObserver* pSender);

private:
    IDataStream& m_stream;
    std::array<CCoverageProblemProbeData, kCategories> m_problems;
    int m_curCategory = -1;
    unsigned short m_curSegment = 0;
};
