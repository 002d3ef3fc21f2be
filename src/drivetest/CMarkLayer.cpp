/*
 * Defines the mark layer's table and leaves loading to the base class's LoadSubjectPoints; three
 * field names come from g_project, which must be set before the table is built.
 */
#include "drivetest/CMarkLayer.h"

#include "basekit/project/CProject.h"
#include "layers/TableDescBuilder.h"

void CMarkLayer::InitData(ISubject* subject)
{
    LoadSubjectPoints(subject, kMapDataCaption);
}

int CMarkLayer::BuildTableDesc()
{
    m_tableDesc.SetSymbolType(21);
    TableDescBuilder table(m_tableDesc);
    table.Integer(g_project->GetMapNameByIEName("MessageID"), 8);
    table.Double(g_project->GetMapNameByIEName("Longitude"), 15);
    table.Double(g_project->GetMapNameByIEName("Latitude"), 15);
    table.Text("Mark", 256);
    return 1;
}
