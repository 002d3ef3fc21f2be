#include "coverage/CSecondCellCoverageLayer.h"

#include "network/StrongestCells.h"

double CSecondCellCoverageLayer::RecordValue(ISubject* subject)
{
    return SearchedValue(subject, FindSecondStrongestCells);
}
