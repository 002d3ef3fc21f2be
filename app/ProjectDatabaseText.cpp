/*
 * Chooses a message format by the kind of error, then fills in the path and the reason.
 */
#include "ProjectDatabaseText.h"

#include "forgeworks/db/ProjectDatabaseError.h"

namespace {

// Each takes the path and the reason.
const char* FormatOf(ProjectDatabaseError::Kind kind)
{
    switch (kind) {
    case ProjectDatabaseError::Kind::Damaged: return "项目数据库 %s 已损坏，无法读取（%s）。文件保持原样，未被改写。";
    case ProjectDatabaseError::Kind::Unusable: return "项目数据库 %s 无法使用（%s）。文件保持原样，未被改写。";
    case ProjectDatabaseError::Kind::Foreign:
        return "项目数据库 %s 不是本程序的项目数据库（%s）。文件保持原样，未被改写。";
    case ProjectDatabaseError::Kind::NotCreated: return "无法创建项目数据库 %s（%s）";
    }
    return "%s: %s";
}

}  // namespace

CString DescribeProjectDatabaseError(const ProjectDatabaseError& error)
{
    CString text;
    // Each format must hold two %s, the path's first, because the arguments are passed as C
    // strings in that order.
    text.Format(FormatOf(error.GetKind()), error.Path().c_str(), error.Reason().c_str());
    return text;
}
