#pragma once
// Base of the strongest and second-strongest cell coverage layers: a sample becomes a point when
// its record value (the level it has at its best, or second best, cells) is not -255.

#include "coverage/CMultiCellCoverageLayer.h"

class CBestServerCoverageLayer : public CMultiCellCoverageLayer {
public:
    using CMultiCellCoverageLayer::CMultiCellCoverageLayer;

    bool QualifiesRecord(ISubject* subject) override;
    // The value of the subject's current sample with its cell list; -255 when it does not qualify.
    virtual double RecordValue(ISubject* subject);

protected:
    // The record's value and cells from a search of its levels (FindStrongestCells or
    // FindSecondStrongestCells); a value below the network's level threshold is none.
    template <class Search>
    double SearchedValue(ISubject* subject, Search search);

private:
    // The cells of the last search, kept from one record to the next.
    std::vector<int> m_bestCells;
};

template <class Search>
double CBestServerCoverageLayer::SearchedValue(ISubject* subject, Search search)
{
    ClearRecordCells();
    double best = -255.0;
    search(subject, m_ieIds.servingLevel, m_ieIds.neighbourLevel, m_nNborFieldCount, best, m_bestCells);
    for (const int number : m_bestCells)
        ListRecordCell(number);
    // A level that cannot be compared with the threshold is below it.
    if (!(best >= Thresholds().nLevelThreshold))
        best = -255.0;
    m_dValue = best;
    return best;
}
