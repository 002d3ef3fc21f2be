#include "coverage/CValidCellCoverageLayer.h"

bool CValidCellCoverageLayer::QualifiesRecord(ISubject* subject)
{
    return CountValidCells(subject) > 0;
}

int CValidCellCoverageLayer::CountValidCells(ISubject* subject)
{
    ClearRecordCells();
    const int threshold = Thresholds().nLevelThreshold;
    int count = 0;
    for (int number = 0; number <= m_nNborFieldCount; ++number) {
        const std::optional<double> level = LevelOf(subject, number);
        if (level && *level >= threshold) {
            ListRecordCell(number);
            ++count;
        }
    }
    m_dValue = count;
    return count;
}
