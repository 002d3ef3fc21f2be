#include "legend/CLegend.h"

IMPLEMENT_DYNAMIC(CLegend, CTreeCtrl)

CLegend::CLegend() = default;
CLegend::~CLegend() = default;

BOOL CLegend::Init()
{
    return TRUE;
}

void CLegend::RebuildAll() {}
void CLegend::UpdateLayer(CString) {}
void CLegend::RemoveLayer(CString) {}
void CLegend::SetLayerCheck(CString, BOOL) {}
void CLegend::SelectLayer(CString) {}
