#pragma once
// CSystemConfig: the system-wide display and analysis settings, kept in the user's
// configuration folder. Getters read memory only. A configuration file that cannot be read
// leaves the defaults in memory and the file untouched; it is overwritten only when the
// caller says so, after the user was told (Save with bOverwriteUnreadable).

#include "basekit/config/ConfigRecords.h"

class SystemConfigJson;

class CSystemConfig {
public:
    static constexpr const char* kFileName = "system-config.json";

    // Reads the file; a missing file keeps the defaults. False with the reason otherwise.
    bool Load(const CString& strPath, CString* pError);
    // Writes the file atomically (to the path last loaded when strPath is empty).
    bool Save(const CString& strPath, CString* pError, bool bOverwriteUnreadable = false);
    // The configuration file in the user's configuration folder.
    static CString GetDefaultPath();

    const struct_LineSetting& GetLineInfo() const { return m_lineSetting; }
    void SetLineInfo(const struct_LineSetting& setting) { m_lineSetting = setting; }
    const struct_OtherOption& GetOtherOption() const { return m_otherOption; }
    void SetOtherOption(const struct_OtherOption& option) { m_otherOption = option; }

    bool GetAutoOffset() const { return m_bAutoOffset; }
    double GetXAutoOffset() const { return m_dXAutoOffset; }
    double GetYAutoOffset() const { return m_dYAutoOffset; }
    void SetAutoOffset(bool bOn, double dXStep, double dYStep);

    // Bit 1 record count, bit 2 share.
    int GetMapStatMethod() const { return m_nMapStatMethod; }
    void SetMapStatMethod(int nMethod) { m_nMapStatMethod = nMethod; }

    const struct_CodeSeparateSetting& GetCodeSeparateSetting() const { return m_codeSeparate; }
    void SetCodeSeparateSetting(const struct_CodeSeparateSetting& s) { m_codeSeparate = s; }
    const tagImageVerifySetting& GetImageVerifyInfo() const { return m_imageVerify; }
    void SetImageVerifyInfo(const tagImageVerifySetting& s) { m_imageVerify = s; }
    const tagArtenaAngleJdgSetting& GetArtenaAngleJdgInfo() const { return m_antennaJudge; }
    void SetArtenaAngleJdgInfo(const tagArtenaAngleJdgSetting& s) { m_antennaJudge = s; }
    const struct_ScannerSetting& GetScannerSetting() const { return m_scanner; }
    void SetScannerSetting(const struct_ScannerSetting& s) { m_scanner = s; }
    const struct_LogTraceSetting& GetLogTraceInfo() const { return m_logTrace; }
    void SetLogTraceInfo(const struct_LogTraceSetting& s) { m_logTrace = s; }

    const struct_MapInfoTranslator& GetMapInfoTranslator() const { return m_mapInfoTranslator; }
    void SetMapInfoTranslator(const struct_MapInfoTranslator& s) { m_mapInfoTranslator = s; }

    BOOL GetLineToCell() const { return m_bLineToCell; }
    BOOL GetLineToAdjCell() const { return m_bLineToAdjCell; }
    BOOL GetLineToBestCell() const { return m_bLineToBestCell; }
    BOOL GetLineToPt() const { return m_bLineToPt; }
    BOOL GetLineToAdjPt() const { return m_bLineToAdjPt; }
    int GetLineNCellCount() const { return m_nLineNCellCount; }
    BOOL IsLabelLineByDis() const { return m_bLabelLineByDis; }
    BOOL IsLabelLineByParam() const { return m_bLabelLineByParam; }
    void SetLineSwitches(BOOL bToCell, BOOL bToAdjCell, BOOL bToBestCell, BOOL bToPt, BOOL bToAdjPt, int nNCellCount);
    void SetLineLabels(BOOL bByDistance, BOOL bByParam);

    // The coverage thresholds of a network (a protocol code): TD-SCDMA and LTE have their own,
    // every other network reads those of GSM.
    const NetCoverThresholds& GetNetCoverThresholds(int nProtocol) const;
    void SetNetCoverThresholds(int nProtocol, const NetCoverThresholds& thresholds);

    friend bool operator==(const CSystemConfig&, const CSystemConfig&);

private:
    friend class SystemConfigJson;

    struct_LineSetting m_lineSetting;
    struct_OtherOption m_otherOption;
    bool m_bAutoOffset = false;
    double m_dXAutoOffset = 20.0;  // metres per layer
    double m_dYAutoOffset = 0.0;
    int m_nMapStatMethod = 3;
    struct_CodeSeparateSetting m_codeSeparate;
    tagImageVerifySetting m_imageVerify;
    tagArtenaAngleJdgSetting m_antennaJudge;
    struct_ScannerSetting m_scanner;
    struct_LogTraceSetting m_logTrace;
    struct_MapInfoTranslator m_mapInfoTranslator;
    BOOL m_bLineToCell = TRUE;
    BOOL m_bLineToAdjCell = TRUE;
    BOOL m_bLineToBestCell = FALSE;
    BOOL m_bLineToPt = TRUE;
    BOOL m_bLineToAdjPt = FALSE;
    int m_nLineNCellCount = 6;
    BOOL m_bLabelLineByDis = FALSE;
    BOOL m_bLabelLineByParam = FALSE;
    // TD-SCDMA, GSM, LTE.
    NetCoverThresholds m_netCoverThresholds[3] = {
        {},
        {-90, -85, -85, -90, -90, 60.0, 5000.0, 4, 6, 65},
        {-110, -105, -105, -110, -110, 60.0, 3000.0, 4, 6, 65},
    };

    CString m_strPath;  // the file last loaded
    bool m_bUnreadable = false;  // that file could not be read and is kept as it is
};

extern CSystemConfig g_systemConfig;
