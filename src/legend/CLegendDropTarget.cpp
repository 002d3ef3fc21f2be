#include "legend/CLegendDropTarget.h"

IMPLEMENT_DYNAMIC(CLegendDropTarget, COleDropTarget)
