#pragma once
// CGeopane::SelectToolByCommand, for every file of the view's tool commands.

#include "mapctl/CMoToolManager.h"
#include "tools/CommandGuard.h"
#include "view/CGeopane.h"

template <class Tool>
void CGeopane::SelectToolByCommand(BOOL exclusive)
{
    SwitchTool(Tool::ToolName());
    RunCommandGuarded([&] { m_map.GetToolManager()->SelectTool(static_cast<Tool*>(nullptr), exclusive); });
}
