#include "layers/LayerNameCheck.h"

#include <algorithm>

namespace {

// Linux limits of one file name and of a whole path, in bytes.
constexpr int kMaxFileNameBytes = 255;
constexpr int kMaxPathBytes = 4095;
// Room for what the shapefile writer adds to the name while it writes a set: ".~wr<pid>-<n>.shp".
constexpr int kWriterSuffixBytes = 32;

}  // namespace

CString LayerNameProblem(const CString& name, const CString& folder, bool checkSeparators)
{
    CString problem;
    const int longest = std::min(kMaxFileNameBytes, kMaxPathBytes - folder.GetLength() - 1) - kWriterSuffixBytes;
    if (name.IsEmpty())
        problem = "图层名称为空";
    else if (checkSeparators && name.FindOneOf("/\\") >= 0)
        problem = "图层名称不能包含路径分隔符（/ 或 \\）";
    else if (name.Find("..") >= 0)
        problem = "图层名称不能包含“..”";
    else if (name.FindOneOf("*?") >= 0)
        problem = "图层名称不能包含通配符（* 或 ?）";
    else if (name.GetLength() > longest)
        problem.Format("图层名称过长：在地图文件夹中最多 %d 字节", std::max(longest, 0));
    return problem;
}
