/*
 * Builds layer names of the form window-stream-last and takes them apart again. ConstructLayerName
 * turns dashes in the window and last parts into underscores, so Parse can cut at the first and
 * last dash and leave those in between to the stream. An image layer has just a window and a text,
 * which Parse recognises by the single dash. A kind word stands in for a missing text, and reading
 * such a name back gives an empty parameter or the technology after the word.
 */
#include "basekit/naming/LayerName.h"

#include "basekit/naming/ProtocolNames.h"

#include <array>
#include <string_view>

namespace {

constexpr int kImageLayerType = 7;
// The technologies a kind layer's name may end in.
constexpr std::array<std::string_view, 4> kTechs = {Protocol::kGsmName, Protocol::kLteName, Protocol::kWcdmaName,
                                                    Protocol::kCdmaName};

// One word per layer type; none contains "-" or "_" and none is an IE or event name. The network
// checks (24-34, 36, 46, 47) are named in the user's words: the map window tells the kind of a
// check by words in its layer's name ("查询" a query, "核查" a verification, "单边邻区查询",
// "TD小区的GSM邻区核查", "TD小区的GSM邻区查询").
std::string_view KindWord(int nType)
{
    // The position in the table is the layer type, so an entry must keep its place. Types 3 and 38
    // share "Cell", so a word does not always lead back to one type.
    static constexpr std::array<std::string_view, 55> words = {
        "IELayer",
        "EventLayer",
        "CustomEventLayer",
        "Cell",
        "Layer4",
        "SiteValue",
        "ShapeLayer",
        "Image",
        "NetLine",
        "SingleCellCover",
        "StrongestCellCover",
        "SecondCellCover",
        "ValidCellCover",
        "OverAngleCover",
        "OverDistanceCover",
        "NoDominantCover",
        "PilotPollution",
        "ScannerCellCover",
        "ScannerOverCover",
        "Layer19",
        "ScannerBestCellLine",
        "NeighborOptimize",
        "Layer22",
        "Layer23",
        "邻区查询",
        "单边邻区查询",
        "孤立小区查询",
        "同主频同扰码查询",
        "同主频同扰码核查",
        "同主频同下行导频码核查",
        "同主频同下行导频码查询",
        "同频同自定义扰码组查询",
        "同频同自定义扰码组核查",
        "同扰码查询",
        "同扰码核查",
        "MarkLayer",
        "邻区优化",
        "LogTrace",
        "Cell",
        "AllCellCoverZone",
        "RectCellCoverZone",
        "OneCellCoverZone",
        "AllCellCoverZoneEx",
        "RectCellCoverZoneEx",
        "OneCellCoverZoneEx",
        "Layer45",
        "TD小区的GSM邻区核查",
        "TD小区的GSM邻区查询",
        "AutoCover1",
        "AutoCover2",
        "AutoCover3",
        "AutoCover4",
        "AutoCover5",
        "AutoCover6",
        "AutoCover7",
    };
    return nType >= 0 && nType < static_cast<int>(words.size()) ? words[static_cast<std::size_t>(nType)] : "Layer";
}

bool IsTech(std::string_view text)
{
    for (std::string_view tech : kTechs)
        if (text == tech)
            return true;
    return false;
}

bool IsKindWord(std::string_view word)
{
    if (word == "Layer")
        return true;
    // The image type is skipped because its names end in a free text and not in a kind word;
    // "Image" as a last part is therefore read as a parameter.
    for (int nType = 0; nType <= 54; ++nType)
        if (nType != kImageLayerType && KindWord(nType) == word)
            return true;
    return false;
}

CString WithoutDashes(CString text)
{
    text.Replace('-', '_');
    return text;
}

CString WindowPart(const CString& title)
{
    // "Map_A-1" becomes "A_1": the prefix is dropped and the dash replaced, so the first dash of
    // the finished name ends the window part.
    return WithoutDashes(title.Left(4) == CString("Map_") ? title.Mid(4) : title);
}

// The last component, when it is a kind word with an optional "_Tech": the tech (maybe empty).
bool KindTech(std::string_view last, CString& tech)
{
    const std::size_t underscore = last.find('_');
    // Without an underscore find gives npos, and substr then takes the whole text as the word.
    const std::string_view word = last.substr(0, underscore);
    if (!IsKindWord(word))
        return false;
    if (underscore == std::string_view::npos) {
        tech.Empty();
        return true;
    }
    const std::string_view suffix = last.substr(underscore + 1);
    // With an unknown suffix the part is no kind word: tech stays untouched and Parse returns the
    // whole part as the parameter.
    if (!IsTech(suffix))
        return false;
    tech = CString(suffix);
    return true;
}

struct ParsedName {
    CString stream;
    CString param;
};

ParsedName Parse(const CString& name)
{
    const int first = name.Find('-');
    if (first < 0)
        return {};
    const int last = name.ReverseFind('-');
    if (first == last)  // image layer: the text after the window part
        return {CString(), name.Mid(first + 1)};
    ParsedName parsed;
    // In "W-a-b-Cell" the dashes at 1 and 5 enclose the three characters "a-b", which become the
    // stream; "Cell" gives an empty parameter.
    parsed.stream = name.Mid(first + 1, last - first - 1);
    const CString lastPart = name.Mid(last + 1);
    CString tech;
    parsed.param = KindTech(lastPart.str(), tech) ? tech : lastPart;
    return parsed;
}

}  // namespace

CString ConstructLayerName(const CString& strWindowTitle, const CString& strStream, const CString& strText,
                           int nLayerType)
{
    const CString window = WindowPart(strWindowTitle);
    if (nLayerType == kImageLayerType)
        return window + "-" + WithoutDashes(strText);
    CString last;
    if (strText.IsEmpty())
        last = CString(KindWord(nLayerType));
    else if (IsTech(strText.str()))
        last = CString(KindWord(nLayerType)) + "_" + strText;
    else
        last = WithoutDashes(strText);
    // The stream goes in unchanged, as its dashes do no harm between the outer two. A text "A-B"
    // was stored as "A_B" and is read back in that form.
    return window + "-" + strStream + "-" + last;
}

CString GetStreamByLayerName(const CString& strLayerName)
{
    return Parse(strLayerName).stream;
}

CString GetParamByLayerName(const CString& strLayerName)
{
    return Parse(strLayerName).param;
}

// Legend and layer names are the same text, so this and LegendToLayer undo each other; the second
// argument has no effect in either.
CString LayerToLegend(const CString& strLayerName, const CString&)
{
    return strLayerName;
}

CString LegendToLayer(const CString& strLegendName, const CString&)
{
    return strLegendName;
}
