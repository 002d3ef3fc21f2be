/*
 * Describes the coverage layer types in a constant table and checks the configured thresholds each
 * row depends on. A layer type is first resolved to its row; the row and a protocol code then pick
 * the network whose threshold record is used. The range check reads the record through the same
 * function as a layer's rule would, so both look at the same network. Nothing is cached here: the
 * global configuration is asked on every call.
 */
#include "coverage/CoverageKinds.h"

#include "basekit/config/CSystemConfig.h"
#include "network/ProtocolTypeEnum.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Names for the last two fields of a row. Both are plain bools, so swapped bare values would
// compile unnoticed.
constexpr bool kMost = true;
constexpr bool kFew = false;
constexpr bool kFindsCells = true;
constexpr bool kLevelsOnly = false;

// Rows are found by type, so their order is free, but the values are positional and must follow
// the field order of CoverageKind. The two rows that count cells pair render mode 0 with a named
// field; the others pair mode 1 with null.
constexpr std::array kCoverageKinds = {
    CoverageKind{MapLayerSingleCellCoverage, "初始化单小区覆盖图层...", 1, nullptr, GSM, kUsesSingleCellLevel, kFew,
                 kFindsCells},
    CoverageKind{MapLayerStrongestCellCoverage, "初始化最强小区覆盖图层...", 1, nullptr, GSM, kUsesLevelThreshold,
                 kMost, kLevelsOnly},
    CoverageKind{MapLayerSecondCellCoverage, "初始化次强小区覆盖图层...", 1, nullptr, GSM, kUsesLevelThreshold, kMost,
                 kLevelsOnly},
    CoverageKind{MapLayerValidCellCoverage, "初始化有效小区覆盖图层...", 0, kCellCountField, TDSCDMA,
                 kUsesLevelThreshold, kMost, kLevelsOnly},
    CoverageKind{MapLayerOverAngleCoverage, "初始化超角度覆盖图层...", 1, nullptr, GSM, kUsesOverAngle, kFew,
                 kFindsCells},
    CoverageKind{MapLayerOverDistanceCoverage, "初始化超远小区覆盖图层...", 1, nullptr, GSM, kUsesOverDistance, kFew,
                 kFindsCells},
    CoverageKind{MapLayerNoDominantCellCoverage, "初始化无主小区覆盖图层...", 0, kCellCountField, GSM,
                 kUsesNoDominantLevel, kFew, kLevelsOnly},
};

// Levels a receiver can report, angles off an azimuth, distances inside one network.
constexpr double kLowestLevel = -150.0;
constexpr double kHighestLevel = 0.0;
constexpr double kWidestAngle = 180.0;
constexpr double kFarthestMetres = 100000.0;

bool HasOwnThresholds(int protocol)
{
    return protocol == TDSCDMA || protocol == GSM || protocol == LTE;
}

// The network whose thresholds the kind reads for a protocol.
int ThresholdNetwork(const CoverageKind& kind, int protocol)
{
    // A protocol with no thresholds of its own reads TD-SCDMA's on the valid-cell row and GSM's on
    // the other rows.
    return HasOwnThresholds(protocol) ? protocol : kind.otherNetworks;
}

const char* NetworkName(int network)
{
    // The last branch may answer LTE without a test, because ThresholdNetwork yields just
    // TD-SCDMA, GSM or LTE for the rows of the table.
    return network == TDSCDMA ? "TD-SCDMA" : network == GSM ? "GSM" : "LTE";
}

// The text of a value out of its range; empty when it lies inside.
std::string OutOfRange(const char* what, double value, double lowest, double highest)
{
    // Both ends are allowed, so a level of exactly 0 passes. NaN and infinities count as out of
    // range.
    if (std::isfinite(value) && value >= lowest && value <= highest)
        return {};
    char text[160];
    std::snprintf(text, sizeof text, "%s为%g，应在%g到%g之间", what, value, lowest, highest);
    return text;
}

}  // namespace

const CoverageKind* FindCoverageKind(MapLayerTypeEnum type)
{
    // The result points into the constant table: it stays valid for the whole run and is not the
    // caller's to free.
    for (const CoverageKind& kind : kCoverageKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}

const NetCoverThresholds& CoverageThresholds(const CoverageKind& kind, int protocol)
{
    return g_systemConfig.GetNetCoverThresholds(ThresholdNetwork(kind, protocol));
}

CString CoverageThresholdProblem(const CoverageKind& kind, int protocol)
{
    const NetCoverThresholds& t = CoverageThresholds(kind, protocol);
    std::string problem;
    // The first failure wins: once problem holds a text, later checks are skipped, so the order of
    // the calls below decides which threshold is reported. Thresholds the row does not flag are
    // not checked, however odd their values.
    const auto check = [&](unsigned use, const char* what, double value, double lowest, double highest) {
        if ((kind.thresholds & use) && problem.empty())
            problem = OutOfRange(what, value, lowest, highest);
    };
    check(kUsesSingleCellLevel, "单小区覆盖电平门限", t.nSingleCellLevel, kLowestLevel, kHighestLevel);
    check(kUsesLevelThreshold, "有效电平门限", t.nLevelThreshold, kLowestLevel, kHighestLevel);
    check(kUsesNoDominantLevel, "无主覆盖电平门限", t.nNoDomLevel, kLowestLevel, kHighestLevel);
    check(kUsesOverAngle, "超角度覆盖电平门限", t.nOverAngleLevel, kLowestLevel, kHighestLevel);
    check(kUsesOverAngle, "超角度门限(度)", t.dOverAngle, 0.0, kWidestAngle);
    check(kUsesOverDistance, "超远覆盖电平门限", t.nOverDistLevel, kLowestLevel, kHighestLevel);
    check(kUsesOverDistance, "超远覆盖距离门限(米)", t.dOverDistance, 0.0, kFarthestMetres);
    if (problem.empty())
        return CString();
    // Names the network the thresholds were taken from, which can differ from the protocol passed
    // in when that one has none of its own.
    return CString("系统配置中") + NetworkName(ThresholdNetwork(kind, protocol)) + "网络的覆盖门限超出范围：" +
           problem.c_str() + "。请修改覆盖门限后再分析。";
}
