// The mapper's operations whose checks are not built yet. Each answers 0 ("nothing
// loaded", "nothing found") and leaves its outputs untouched, as a failed look-up does.

#include "forgeworks/mapper/CDBMapper.h"

int CDBMapper::LoadTDGSMNeighbourVerify(ISubject*, const CString&)
{
    return 0;
}

int CDBMapper::LoadTDGSMNeighbourQuery(ISubject*)
{
    return 0;
}

int CDBMapper::LoadCodeQuery(ISubject*, int, int, int)
{
    return 0;
}

int CDBMapper::LoadCodeVerify(ISubject*, int, int, int, int)
{
    return 0;
}

int CDBMapper::GetCustomCPIGroup(int, int&)
{
    return 0;
}
