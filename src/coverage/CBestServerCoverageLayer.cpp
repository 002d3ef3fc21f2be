#include "coverage/CBestServerCoverageLayer.h"

bool CBestServerCoverageLayer::QualifiesRecord(ISubject* subject)
{
    return RecordValue(subject) != -255.0;
}

double CBestServerCoverageLayer::RecordValue(ISubject*)
{
    m_dValue = -255.0;
    m_strCellIndexs.Empty();
    return -255.0;
}
