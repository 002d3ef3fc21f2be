#include "ProjectDatabaseText.h"

#include "forgeworks/db/ProjectDatabaseError.h"

CString DescribeProjectDatabaseError(const ProjectDatabaseError& error)
{
    const char* format = "";
    switch (error.GetKind()) {
    case ProjectDatabaseError::Kind::Damaged:
        format = "项目数据库 %s 已损坏，无法读取（%s）。文件保持原样，未被改写。";
        break;
    case ProjectDatabaseError::Kind::Unusable:
        format = "项目数据库 %s 无法使用（%s）。文件保持原样，未被改写。";
        break;
    case ProjectDatabaseError::Kind::Foreign:
        format = "项目数据库 %s 不是本程序的项目数据库（%s）。文件保持原样，未被改写。";
        break;
    case ProjectDatabaseError::Kind::NotCreated:
        format = "无法创建项目数据库 %s（%s）";
        break;
    }
    CString text;
    text.Format(format, error.Path().c_str(), error.Reason().c_str());
    return text;
}
