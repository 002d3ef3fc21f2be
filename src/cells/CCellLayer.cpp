#include "cells/CCellLayer.h"

moLib::CMoPoint CCellLayer::GetCellShape(int, int)
{
    return {};
}

moLib::CMoShape CCellLayer::FindCellShape(int, int)
{
    return {};
}
