/*
 * Gives the class the run-time information that lets frames be created by class.
 */
#include "afx/frames/CBCGPMDIChildWnd.h"

IMPLEMENT_DYNCREATE(CBCGPMDIChildWnd, CMDIChildWnd)
