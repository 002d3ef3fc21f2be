#pragma once
// The records of the system configuration, with the defaults a new installation starts from.

#include "afx/core/CString.h"
#include "afx/core/Types.h"

// Cell lines: entry 1 serving line whose cell is consistent, 2 only the identity is
// consistent, 3 only the carrier is consistent, 4 neighbour line, 5 best-cell line.
struct struct_LineSetting {
    COLORREF crLineColor[5] = {RGB(0, 192, 0), RGB(255, 128, 0), RGB(255, 0, 255), RGB(0, 0, 255), RGB(255, 0, 0)};
    short nLineWidth[5] = {1, 1, 1, 1, 2};
    int nNetLineRunLimit = 50;  // samples in a row that may share one network-wide line
    short nLineStyle[5] = {0, 1, 2, 1, 0};  // 0 solid, 1 dash, 2 dot
    int nTDFindServByFreqCode = 0;  // find the TD-SCDMA serving cell by channel and code
    int nGSMFindServByFreqCode = 0;  // the same for GSM

    friend bool operator==(const struct_LineSetting&, const struct_LineSetting&) = default;
};

struct struct_OtherOption {
    int bShowGrid = 0;
    int nGridCount = 10;  // cells per side
    int bShowRouteMark = 1;  // begin and end marks of a route
    int bShowOutOfRange = 1;  // samples without value or outside every class are drawn grey

    friend bool operator==(const struct_OtherOption&, const struct_OtherOption&) = default;
};

// Isolation distances in km, each pair: any cell pair, then pairs of relation type 4, 5 or 6.
struct struct_CodeSeparateSetting {
    double dSameCode = 5.0;
    double dSameCodeRelated = 3.0;
    double dSameSyncDL = 3.0;
    double dSameSyncDLRelated = 2.0;
    double dSameCodeGroup = 3.0;
    double dSameCodeGroupRelated = 2.0;

    friend bool operator==(const struct_CodeSeparateSetting&, const struct_CodeSeparateSetting&) = default;
};

struct tagImageVerifySetting {
    COLORREF crMainCell = RGB(255, 0, 0);
    COLORREF crOtherCell = RGB(0, 0, 255);
    CString strLabelStyle = "详细型";

    friend bool operator==(const tagImageVerifySetting&, const tagImageVerifySetting&) = default;
};

struct tagArtenaAngleJdgSetting {
    int nRadius = 100;  // metres: samples this near the site are judged with the near margin
    int nNearMargin = 6;  // dB between levels that counts as a clear difference near the site
    int nFarMargin = 8;  // dB, farther away
    int nDirCount = 8;  // direction sectors around the site; at least 1
    int nDeviation = 10;  // degrees off the configured azimuth above which a result is marked
    int nWeakLevel = -70;  // dBm at or below which the weakest cell counts as weak

    friend bool operator==(const tagArtenaAngleJdgSetting&, const tagArtenaAngleJdgSetting&) = default;
};

struct struct_ScannerSetting {
    int nCellCount = 6;  // scanned cells counted per sample
    int nCoverThreshold = -95;
    int nOverCoverThreshold = -85;

    friend bool operator==(const struct_ScannerSetting&, const struct_ScannerSetting&) = default;
};

struct struct_LogTraceSetting {
    int nAngleStep = 30;  // degrees of heading change that force a trace point
    int nDistanceStep = 100;  // metres travelled that force a trace point

    friend bool operator==(const struct_LogTraceSetting&, const struct_LogTraceSetting&) = default;
};

// The outside translator that turns MapInfo tables into shapefiles.
struct struct_MapInfoTranslator {
    CString strFolder;  // the folder of the ogr2ogr to run; empty: the one found on PATH
    int nTimeLimitSeconds = 600;  // a conversion still running then is stopped

    friend bool operator==(const struct_MapInfoTranslator&, const struct_MapInfoTranslator&) = default;
};

// Coverage thresholds of one network (levels in dBm).
struct NetCoverThresholds {
    int nSingleCellLevel = -95;
    int nOverAngleLevel = -90;
    int nOverDistLevel = -90;
    int nNoDomLevel = -95;
    int nLevelThreshold = -95;
    double dOverAngle = 60.0;  // degrees off the antenna direction
    double dOverDistance = 3000.0;  // metres from the site
    int nNoDomMinCells = 4;
    int nNoDomMaxSpread = 6;  // dB
    int nSectorWidth = 65;  // degrees

    friend bool operator==(const NetCoverThresholds&, const NetCoverThresholds&) = default;
};
