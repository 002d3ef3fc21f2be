// The mapper's operations whose checks are not built yet. Each answers 0 ("nothing
// loaded", "nothing found") and leaves its outputs untouched, as a failed look-up does.

#include "forgeworks/mapper/CDBMapper.h"

int CDBMapper::GetServingFreqCode(IDataStream*, int, CString&)
{
    return 0;
}
