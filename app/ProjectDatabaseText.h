#pragma once
// The user's words for why the project database cannot be used: which file, what is wrong
// with it, and that it was left as it was.

#include "afx/core/CString.h"

class ProjectDatabaseError;

CString DescribeProjectDatabaseError(const ProjectDatabaseError& error);
