#include "coverage/CStrongestCellCoverageLayer.h"

#include "network/StrongestCells.h"

double CStrongestCellCoverageLayer::RecordValue(ISubject* subject)
{
    return SearchedValue(subject, FindStrongestCells);
}
