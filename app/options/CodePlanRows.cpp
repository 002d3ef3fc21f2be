// The code plan's settings and data on the map window: new isolation distances of the code
// separation checks, the map centred on a cell of their results, and the removal of the TD-to-GSM
// neighbour data.
#include "options/OptionRows.h"

#include <cmath>
#include <cstdlib>

#include "CellIdentityText.h"
#include "CodeSeparationFields.h"
#include "QuillMainWindow.h"
#include "QuillOptions.h"
#include "basekit/config/CSystemConfig.h"
#include "options/OptionValues.h"

namespace {

// KEY=VALUE with a key of CodeSeparationFields() and a distance in km above 0.
bool KeepDistances(const GivenOption& given, QuillOptions& options, std::string& error)
{
    // The texts are kept whole, and the numbers parsed below serve only to check them.
    // ApplyDistances splits and parses each text again when the step runs.
    std::vector<CString> values;
    for (const std::string& text : given.arguments) {
        // The split is at the first '='. Without one, substr(0, npos) makes the whole text the key
        // and the number stays empty, so a bare "sameCode" passes the key check and is refused as
        // a distance instead.
        const std::size_t equals = text.find('=');
        const std::string key = text.substr(0, equals);
        const std::string number = equals == std::string::npos ? "" : text.substr(equals + 1);
        char* end = nullptr;
        const double km = std::strtod(number.c_str(), &end);
        // The key is checked before the distance, so a text wrong in both is reported for its key.
        if (!FindCodeSeparationField(key.c_str())) {
            error = "--code-separation 不认识 " + text +
                    "（可用：sameCode、sameCodeRelated、sameSyncDL、"
                    "sameSyncDLRelated、sameCodeGroup、sameCodeGroupRelated）";
            return false;
        }
        // strtod also reads "inf" and "nan" and turns an overflow into infinity, and isfinite
        // refuses these; a NaN would pass the km <= 0 test. The look at *end refuses trailing
        // characters: "1.5km" stops at the 'k'.
        if (number.empty() || *end != '\0' || !std::isfinite(km) || km <= 0) {
            error = "--code-separation 的距离 " + text + " 不是大于 0 的公里数";
            return false;
        }
        values.emplace_back(text.c_str());
    }
    // Reached only when every text passed, so one bad KEY=VALUE keeps the whole option from
    // becoming a step.
    return AddStep(given, options, std::move(values));
}

bool ApplyDistances(QuillMainWindow& window, const CString&, const MapStep& step, CString*)
{
    // Starting from the setting in force leaves the distances that the step does not name as they
    // were.
    struct_CodeSeparateSetting setting = g_systemConfig.GetCodeSeparateSetting();
    for (const CString& value : step.values) {
        const int equals = value.Find('=');
        // The field is used without a null check because KeepDistances has already found the same
        // key. For "sameCode=1.5" the '=' is at 8, so Left(8) is "sameCode" and Mid(9) is "1.5". A
        // key given twice ends with its later distance.
        const CodeSeparationField* field = FindCodeSeparationField(value.Left(equals).GetString());
        setting.*field->distance = std::strtod(value.Mid(equals + 1).GetString(), nullptr);
    }
    // Handed over once after the loop, so the window gets all the distances of the step together
    // and not a half-changed setting.
    window.SetCodeSeparation(setting);
    return true;
}

bool KeepCell(const GivenOption& given, QuillOptions& options, std::string& error)
{
    const std::string& text = given.arguments.front();
    // The parse here is only a test. The text itself goes into the step, so a malformed cell is
    // reported while the options are read and not when the map window is at work.
    if (!ParseCellIdentity(text)) {
        error = "--locate-cell 的小区 " + text + " 应为 CI 或 CI:LAC（整数）";
        return false;
    }
    return AddStep(given, options, {CString(text.c_str())});
}

bool LocateCell(QuillMainWindow& window, const CString& mapName, const MapStep& step, CString* error)
{
    // The optional is dereferenced unchecked: KeepCell let through only texts that
    // ParseCellIdentity accepts, and this is the same text. A step built another way would break
    // that.
    const std::optional<std::pair<int, int>> cell = ParseCellIdentity(step.values.front().str());
    return window.LocateCell(mapName, cell->first, cell->second, error);
}

bool KeepRemoval(const GivenOption& given, QuillOptions& options, std::string&)
{
    // The option has nothing to remember beyond its row, so the step carries no values and
    // RemoveTdGsm ignores the step it is given.
    return AddStep(given, options, {});
}

bool RemoveTdGsm(QuillMainWindow& window, const CString& mapName, const MapStep&, CString* error)
{
    return window.RemoveTDGSMData(mapName, error);
}

}  // namespace

// The keep function runs on the given option and fills a step; the run function later gets that
// step. The two must agree on the form of the values, here one KEY=VALUE text each.
const QuillOptionRow kCodeSeparationOption{
    .name = "--code-separation",
    .list = true,
    .missing = " 缺少 KEY=VALUE",
    .needsWindow = "--code-separation 需要 --window",
    .keep = KeepDistances,
    .stage = StepStage::Interaction,
    .run = ApplyDistances,
    .usage = "  --code-separation KEY=VALUE...\n"
             "                        码间隔检查的隔离距离（公里，大于 0）：sameCode、sameCodeRelated、\n"
             "                        sameSyncDL、sameSyncDLRelated、sameCodeGroup、sameCodeGroupRelated；\n"
             "                        已显示的码间隔检查随之重新计算（需要 --window；与 --command 按给出的顺序）",
};

const QuillOptionRow kLocateCellOption{
    .name = "--locate-cell",
    .arguments = 1,
    .missing = " 缺少 CI[:LAC]",
    .needsWindow = "--locate-cell 需要 --window",
    .keep = KeepCell,
    .stage = StepStage::Interaction,
    .run = LocateCell,
    .usage = "  --locate-cell CI[:LAC]\n"
             "                        把地图窗口的中心移到这个小区（同频同码小区定位；GSM 小区还要给 LAC），\n"
             "                        小区须在显示的小区图层中；可重复（需要 --window；与 --command 按给出的顺序）",
};

const QuillOptionRow kRemoveTdGsmOption{
    .name = "--remove-tdgsm",
    .needsWindow = "--remove-tdgsm 需要 --window",
    .keep = KeepRemoval,
    .stage = StepStage::Interaction,
    .run = RemoveTdGsm,
    .usage = "  --remove-tdgsm        移除地图窗口的TD-GSM邻区数据（TD小区的GSM邻区核查和查询图层）\n"
             "                        （需要 --window；与 --command 按给出的顺序）",
};
