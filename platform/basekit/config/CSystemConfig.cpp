#include "basekit/config/CSystemConfig.h"

#include "basekit/io/AtomicFile.h"
#include "basekit/util/JsonNumbers.h"

#include <QFile>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

#include <stdexcept>

using nlohmann::json;

CSystemConfig g_systemConfig;

// The JSON form of the configuration; reading is strict, so a damaged file is reported.
class SystemConfigJson
{
public:
    static json ToJson(const CSystemConfig& c);
    static void FromJson(const json& j, CSystemConfig& c);
};

namespace {

template <typename T, std::size_t N>
void ReadArray(const json& object, const std::string& key, T (&values)[N])
{
    const json& j = object.at(key);
    if (!j.is_array() || j.size() != N)
        throw std::runtime_error(key + ": array of " + std::to_string(N) + " values expected");
    for (std::size_t i = 0; i < N; ++i)
        values[i] = basekit::NumberOf<T>(j[i], key + "[" + std::to_string(i) + "]");
}

json ThresholdsJson(const NetCoverThresholds& t)
{
    return {{"singleCellLevel", t.nSingleCellLevel}, {"overAngleLevel", t.nOverAngleLevel},
            {"overDistLevel", t.nOverDistLevel},     {"noDomLevel", t.nNoDomLevel},
            {"levelThreshold", t.nLevelThreshold},   {"overAngle", t.dOverAngle},
            {"overDistance", t.dOverDistance},       {"noDomMinCells", t.nNoDomMinCells},
            {"noDomMaxSpread", t.nNoDomMaxSpread},   {"sectorWidth", t.nSectorWidth}};
}

NetCoverThresholds ThresholdsFrom(const json& j)
{
    NetCoverThresholds t;
    t.nSingleCellLevel = basekit::NumberAt<int>(j, "singleCellLevel");
    t.nOverAngleLevel = basekit::NumberAt<int>(j, "overAngleLevel");
    t.nOverDistLevel = basekit::NumberAt<int>(j, "overDistLevel");
    t.nNoDomLevel = basekit::NumberAt<int>(j, "noDomLevel");
    t.nLevelThreshold = basekit::NumberAt<int>(j, "levelThreshold");
    t.dOverAngle = basekit::NumberAt<double>(j, "overAngle");
    t.dOverDistance = basekit::NumberAt<double>(j, "overDistance");
    t.nNoDomMinCells = basekit::NumberAt<int>(j, "noDomMinCells");
    t.nNoDomMaxSpread = basekit::NumberAt<int>(j, "noDomMaxSpread");
    t.nSectorWidth = basekit::NumberAt<int>(j, "sectorWidth");
    return t;
}

}  // namespace

json SystemConfigJson::ToJson(const CSystemConfig& c)
{
    const struct_LineSetting& l = c.m_lineSetting;
    const struct_OtherOption& o = c.m_otherOption;
    const struct_CodeSeparateSetting& s = c.m_codeSeparate;
    const tagArtenaAngleJdgSetting& a = c.m_antennaJudge;
    json thresholds = json::array();
    for (const NetCoverThresholds& t : c.m_netCoverThresholds)
        thresholds.push_back(ThresholdsJson(t));
    return {
        {"version", 1},
        {"lines",
         {{"colors", l.crLineColor},
          {"widths", l.nLineWidth},
          {"netLineRunLimit", l.nNetLineRunLimit},
          {"styles", l.nLineStyle},
          {"tdFindServingByFreqCode", l.nTDFindServByFreqCode},
          {"gsmFindServingByFreqCode", l.nGSMFindServByFreqCode}}},
        {"other",
         {{"showGrid", o.bShowGrid}, {"gridCount", o.nGridCount}, {"showRouteMark", o.bShowRouteMark},
          {"showOutOfRange", o.bShowOutOfRange}}},
        {"autoOffset", {{"on", c.m_bAutoOffset}, {"x", c.m_dXAutoOffset}, {"y", c.m_dYAutoOffset}}},
        {"mapStatMethod", c.m_nMapStatMethod},
        {"codeSeparation",
         {s.dSameCode, s.dSameCodeRelated, s.dSameSyncDL, s.dSameSyncDLRelated, s.dSameCodeGroup, s.dSameCodeGroupRelated}},
        {"imageVerify",
         {{"mainColor", c.m_imageVerify.crMainCell},
          {"otherColor", c.m_imageVerify.crOtherCell},
          {"labelStyle", c.m_imageVerify.strLabelStyle.str()}}},
        {"antennaJudge", {a.nRadius, a.nNearMargin, a.nFarMargin, a.nDirCount, a.nDeviation, a.nWeakLevel}},
        {"scanner",
         {{"cellCount", c.m_scanner.nCellCount}, {"coverThreshold", c.m_scanner.nCoverThreshold},
          {"overCoverThreshold", c.m_scanner.nOverCoverThreshold}}},
        {"logTrace", {{"angleStep", c.m_logTrace.nAngleStep}, {"distanceStep", c.m_logTrace.nDistanceStep}}},
        {"mapInfoTranslator",
         {{"folder", c.m_mapInfoTranslator.strFolder.str()}, {"timeLimitSeconds", c.m_mapInfoTranslator.nTimeLimitSeconds}}},
        {"lineSwitches",
         {{"toCell", c.m_bLineToCell != 0},
          {"toAdjCell", c.m_bLineToAdjCell != 0},
          {"toBestCell", c.m_bLineToBestCell != 0},
          {"toPoint", c.m_bLineToPt != 0},
          {"toAdjPoint", c.m_bLineToAdjPt != 0},
          {"neighbourLineCount", c.m_nLineNCellCount},
          {"labelByDistance", c.m_bLabelLineByDis != 0},
          {"labelByParameter", c.m_bLabelLineByParam != 0}}},
        {"coverThresholds", thresholds},
    };
}

void SystemConfigJson::FromJson(const json& j, CSystemConfig& c)
{
    if (!j.is_object() || basekit::NumberAt<int>(j, "version") != 1)
        throw std::runtime_error("not a configuration file of this version");
    const json& l = j.at("lines");
    ReadArray(l, "colors", c.m_lineSetting.crLineColor);
    ReadArray(l, "widths", c.m_lineSetting.nLineWidth);
    c.m_lineSetting.nNetLineRunLimit = basekit::NumberAt<int>(l, "netLineRunLimit");
    ReadArray(l, "styles", c.m_lineSetting.nLineStyle);
    c.m_lineSetting.nTDFindServByFreqCode = basekit::NumberAt<int>(l, "tdFindServingByFreqCode");
    c.m_lineSetting.nGSMFindServByFreqCode = basekit::NumberAt<int>(l, "gsmFindServingByFreqCode");

    const json& o = j.at("other");
    c.m_otherOption.bShowGrid = basekit::NumberAt<int>(o, "showGrid");
    c.m_otherOption.nGridCount = basekit::NumberAt<int>(o, "gridCount");
    c.m_otherOption.bShowRouteMark = basekit::NumberAt<int>(o, "showRouteMark");
    c.m_otherOption.bShowOutOfRange = basekit::NumberAt<int>(o, "showOutOfRange");

    const json& a = j.at("autoOffset");
    c.m_bAutoOffset = a.at("on").get<bool>();
    c.m_dXAutoOffset = basekit::NumberAt<double>(a, "x");
    c.m_dYAutoOffset = basekit::NumberAt<double>(a, "y");
    c.m_nMapStatMethod = basekit::NumberAt<int>(j, "mapStatMethod");

    double separation[6];
    ReadArray(j, "codeSeparation", separation);
    c.m_codeSeparate = {separation[0], separation[1], separation[2], separation[3], separation[4], separation[5]};

    const json& v = j.at("imageVerify");
    c.m_imageVerify.crMainCell = basekit::NumberAt<COLORREF>(v, "mainColor");
    c.m_imageVerify.crOtherCell = basekit::NumberAt<COLORREF>(v, "otherColor");
    c.m_imageVerify.strLabelStyle = CString(v.at("labelStyle").get<std::string>());

    int judge[6];
    ReadArray(j, "antennaJudge", judge);
    c.m_antennaJudge = {judge[0], judge[1], judge[2], judge[3], judge[4], judge[5]};

    const json& s = j.at("scanner");
    c.m_scanner = {basekit::NumberAt<int>(s, "cellCount"), basekit::NumberAt<int>(s, "coverThreshold"), basekit::NumberAt<int>(s, "overCoverThreshold")};
    const json& t = j.at("logTrace");
    c.m_logTrace = {basekit::NumberAt<int>(t, "angleStep"), basekit::NumberAt<int>(t, "distanceStep")};

    // Files written before the translator setting existed keep its defaults.
    if (const auto m = j.find("mapInfoTranslator"); m != j.end()) {
        c.m_mapInfoTranslator.strFolder = CString(m->at("folder").get<std::string>());
        c.m_mapInfoTranslator.nTimeLimitSeconds = basekit::NumberAt<int>(*m, "timeLimitSeconds");
        if (c.m_mapInfoTranslator.nTimeLimitSeconds <= 0)
            throw std::runtime_error("timeLimitSeconds: must be positive");
    }

    const json& w = j.at("lineSwitches");
    c.m_bLineToCell = w.at("toCell").get<bool>();
    c.m_bLineToAdjCell = w.at("toAdjCell").get<bool>();
    c.m_bLineToBestCell = w.at("toBestCell").get<bool>();
    c.m_bLineToPt = w.at("toPoint").get<bool>();
    c.m_bLineToAdjPt = w.at("toAdjPoint").get<bool>();
    c.m_nLineNCellCount = basekit::NumberAt<int>(w, "neighbourLineCount");
    c.m_bLabelLineByDis = w.at("labelByDistance").get<bool>();
    c.m_bLabelLineByParam = w.at("labelByParameter").get<bool>();

    const json& thresholds = j.at("coverThresholds");
    if (!thresholds.is_array() || thresholds.size() != 3)
        throw std::runtime_error("three coverage threshold records expected");
    for (std::size_t i = 0; i < 3; ++i)
        c.m_netCoverThresholds[i] = ThresholdsFrom(thresholds[i]);
}

bool CSystemConfig::Load(const CString& strPath, CString* pError)
{
    m_strPath = strPath;
    m_bUnreadable = false;
    if (!QFile::exists(strPath.ToQString()))
        return true;
    const auto text = basekit::ReadWholeFile(strPath, pError);
    CSystemConfig loaded;
    try {
        if (!text)
            throw std::runtime_error("unreadable");
        SystemConfigJson::FromJson(json::parse(*text), loaded);
    } catch (const std::exception& e) {
        m_bUnreadable = true;
        if (pError && text)
            pError->Format("配置文件 %s 已损坏，无法读取（%s）。当前使用默认设置，文件保持原样。", strPath.GetString(), e.what());
        return false;
    }
    loaded.m_strPath = m_strPath;
    *this = loaded;
    return true;
}

bool CSystemConfig::Save(const CString& strPath, CString* pError, bool bOverwriteUnreadable)
{
    const CString path = strPath.IsEmpty() ? m_strPath : strPath;
    if (path.IsEmpty()) {
        if (pError)
            *pError = "没有指定配置文件";
        return false;
    }
    if (path == m_strPath && m_bUnreadable && !bOverwriteUnreadable) {
        if (pError)
            pError->Format("配置文件 %s 无法读取，为保留原文件未写入设置", path.GetString());
        return false;
    }
    if (!basekit::WriteFileAtomically(path, SystemConfigJson::ToJson(*this).dump(2), pError))
        return false;
    m_strPath = path;
    m_bUnreadable = false;
    return true;
}

CString CSystemConfig::GetDefaultPath()
{
    return CString::FromQString(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)) + "/" + kFileName;
}

void CSystemConfig::SetAutoOffset(bool bOn, double dXStep, double dYStep)
{
    m_bAutoOffset = bOn;
    m_dXAutoOffset = dXStep;
    m_dYAutoOffset = dYStep;
}

void CSystemConfig::SetLineSwitches(BOOL bToCell, BOOL bToAdjCell, BOOL bToBestCell, BOOL bToPt, BOOL bToAdjPt,
                                    int nNCellCount)
{
    m_bLineToCell = bToCell;
    m_bLineToAdjCell = bToAdjCell;
    m_bLineToBestCell = bToBestCell;
    m_bLineToPt = bToPt;
    m_bLineToAdjPt = bToAdjPt;
    m_nLineNCellCount = nNCellCount;
}

void CSystemConfig::SetLineLabels(BOOL bByDistance, BOOL bByParam)
{
    m_bLabelLineByDis = bByDistance;
    m_bLabelLineByParam = bByParam;
}

bool operator==(const CSystemConfig& a, const CSystemConfig& b)
{
    return SystemConfigJson::ToJson(a) == SystemConfigJson::ToJson(b);
}
