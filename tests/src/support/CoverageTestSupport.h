#pragma once
// The coverage analyses of a real map window: cells of every network in the project database,
// shown by visible cell layers, drive-test logs written from hand-made rows and loaded by the
// host's service manager, and the analyses run through the layer manager's commands.

#include "CellLayerFixture.h"
#include "DriveTestLayerSupport.h"
#include "afx/window/Keyboard.h"
#include "basekit/SystemState.h"
#include "basekit/config/CSystemConfig.h"
#include "basekit/project/DefaultIETable.h"
#include "coverage/CCoverageLayer.h"
#include "feedsource/CServiceManager.h"
#include "feedsource/IDataStream.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "network/ProtocolTypeEnum.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

// One neighbour of a row: its channel, code and level (an empty text leaves the column empty).
struct HeardNeighbour {
    std::string channel, code, level;
};

class CoverageTest : public CellLayerFixture {
protected:
    // TD-SCDMA cells, each with a channel and code of its own: 101 faces north, 105 on its site
    // north-north-east, 102 east, 103 is omnidirectional, 104 has no azimuth, 106 no position; 111
    // to 114 stand 1, 5, 4 and 6 km north of the far sample position (121.40, 31.20).
    static constexpr const char* kTdCells =
        "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n"
        "S1,C101,101,4000,10055,12,1,1,121.47,31.23,0,65\n"
        "S2,C102,102,4000,10063,20,1,1,121.48,31.23,90,65\n"
        "S3,C103,103,4000,10071,30,1,1,121.49,31.23,0,360\n"
        "S4,C104,104,4000,10071,40,1,1,121.50,31.23,,65\n"
        "S1,C105,105,4000,10090,5,1,1,121.47,31.23,20,65\n"
        "S6,C106,106,4000,10095,6,1,1,,,0,65\n"
        "F1,C111,111,4000,10080,1,1,1,121.40,31.209,0,65\n"
        "F2,C112,112,4000,10080,2,1,1,121.40,31.245,0,65\n"
        "F3,C113,113,4000,10080,3,1,1,121.40,31.236,0,65\n"
        "F4,C114,114,4000,10080,4,1,1,121.40,31.254,0,65\n";
    // Two GSM cells on one CI under two LACs.
    static constexpr const char* kGsmCells =
        "SiteName,CellName,CI,LAC,BCCH,BSIC,Band,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n"
        "G1,G501,501,5000,60,7,GSM900,1,1,121.47,31.23,0,65\n"
        "G2,G501b,501,5001,62,9,GSM900,1,1,121.60,31.23,0,65\n";
    static constexpr const char* kLteCells =
        "SiteName,CellName,CI,LAC,CellID,TAC,Frequency,CellPhyID,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,"
        "BeamWidth\n"
        "L1,L7001,7001,6000,1,6000,38950,12,1,1,121.47,31.23,0,65\n"
        "L2,L7002,7002,6000,2,6000,38950,13,1,1,121.48,31.23,0,65\n";

    void SetUp() override
    {
        CellLayerFixture::SetUp();
        g_eSysState = 1;  // logs loaded: cells are searched by channel and code
        Import(kTdCells, CellSchema::kCellTable, 1);
        Import(kGsmCells, CellSchema::kGsmCellTable, 2);
        Import(kLteCells, CellSchema::kCellTable, 7);
        view->InitServiceMgr(&services);
        for (const auto& [name, protocol] : {std::pair{"地图窗口-Network-Cell", 1},
                                             {"地图窗口-Network-Cell_GSM", 2},
                                             {"地图窗口-Network-Cell_LTE", 7}}) {
            ASSERT_NE(Show(name, protocol), nullptr) << name;
            g_project->GetMapLayerSettingByName(name)->SetLayerVisibility(1);
        }
        boxes.clear();
    }
    void TearDown() override
    {
        view->InitServiceMgr(nullptr);
        g_eSysState = m_savedState;
        g_strActiveStreamName.Empty();
        g_systemConfig.SetLineInfo(m_savedLines);
        g_systemConfig.SetNetCoverThresholds(TDSCDMA, m_savedThresholds[0]);
        g_systemConfig.SetNetCoverThresholds(GSM, m_savedThresholds[1]);
        g_systemConfig.SetNetCoverThresholds(LTE, m_savedThresholds[2]);
        CellLayerFixture::TearDown();
    }

    // A TD-SCDMA sample row: message id, position, CI, serving channel, code and level, then each
    // neighbour's channel, code and level; "" leaves a column empty.
    static std::string Row(int id, double lon, double lat, const std::string& ci, const std::string& channel,
                           const std::string& code, const std::string& level,
                           const std::vector<HeardNeighbour>& neighbours, std::size_t columns = 3)
    {
        char position[64];
        std::snprintf(position, sizeof position, "%.9f,%.9f", lon, lat);
        std::string row =
            std::to_string(id) + "," + position + "," + ci + ",4000," + channel + "," + code + "," + level;
        for (int part = 0; part < 3; ++part) {
            for (std::size_t i = 0; i < columns; ++i) {
                const HeardNeighbour heard = i < neighbours.size() ? neighbours[i] : HeardNeighbour{};
                row += "," + (part == 0 ? heard.channel : part == 1 ? heard.code : heard.level);
            }
        }
        return row + "\n";
    }
    // The header of Row's columns for a TD-SCDMA stream with that many neighbours.
    static std::string TdHeader(std::size_t columns = 3)
    {
        std::string header = "MessageID,Longitude,Latitude,CI,LAC,UARFCN,CellParameterID,PCCPCH_RSCP";
        for (const char* prefix : {"NborUARFCN_", "NborCellParameterID_", "NborPCCPCHRSCP_"})
            for (std::size_t i = 0; i < columns; ++i)
                header += "," + std::string(prefix) + std::to_string(i);
        return header + "\n";
    }

    // Loads a log of one stream written from the text.
    void OpenLog(const std::string& stream, const std::string& network, const std::string& table, int kind = 1)
    {
        const std::string path = projectDir.path().toStdString() + "/" + stream + ".csv";
        std::ofstream(path) << "#StreamName=" << stream << "\n#Network=" << network << "\n#StreamType=" << kind << "\n"
                            << table;
        std::vector<LogIssue> issues;
        ASSERT_NE(services.OpenLog(path, issues), nullptr);
        ASSERT_TRUE(issues.empty()) << issues.front().message;
    }

    // The analysis of type over the stream, as its command runs it; null when it made no layer.
    CCoverageLayer* Run(MapLayerTypeEnum type, const std::string& stream)
    {
        view->GetMapMgr().SetStreamName(stream.c_str());
        const CString name = view->GetMapMgr().ShowStreamCoverage(type);
        return dynamic_cast<CCoverageLayer*>(view->GetMapMgr().GetCoverageLayer(name));
    }
    // The coverage of a cell clicked with or without Ctrl held.
    CCoverageLayer* RunForCell(MapLayerTypeEnum type, const std::string& stream, int ci, int lac, bool ctrl = false)
    {
        view->GetMapMgr().SetStreamName(stream.c_str());
        afx::testing::SetKeyState(VK_CONTROL, ctrl);
        const CString name = view->GetMapMgr().ShowCellCoverage(type, ci, lac);
        afx::testing::ClearKeyStates();
        return dynamic_cast<CCoverageLayer*>(view->GetMapMgr().GetCoverageLayer(name));
    }

    // A network's thresholds in the configuration, edited through the returned copy, which is
    // written back at the end of the statement.
    class ThresholdEdit {
    public:
        explicit ThresholdEdit(int protocol)
            : m_protocol(protocol), m_thresholds(g_systemConfig.GetNetCoverThresholds(protocol))
        {}
        ~ThresholdEdit() { g_systemConfig.SetNetCoverThresholds(m_protocol, m_thresholds); }
        ThresholdEdit(const ThresholdEdit&) = delete;
        ThresholdEdit& operator=(const ThresholdEdit&) = delete;
        ThresholdEdit& operator=(const NetCoverThresholds& thresholds)
        {
            m_thresholds = thresholds;
            return *this;
        }
        NetCoverThresholds* operator->() { return &m_thresholds; }
        operator NetCoverThresholds&() { return m_thresholds; }

    private:
        int m_protocol;
        NetCoverThresholds m_thresholds;
    };
    static ThresholdEdit Thresholds(int protocol = TDSCDMA) { return ThresholdEdit(protocol); }

    CParameters table = MakeDefaultIETable();
    CServiceManager services{std::make_shared<ParametersColumnCatalog>(table), {}};

private:
    int m_savedState = g_eSysState;
    struct_LineSetting m_savedLines = g_systemConfig.GetLineInfo();
    NetCoverThresholds m_savedThresholds[3] = {g_systemConfig.GetNetCoverThresholds(TDSCDMA),
                                               g_systemConfig.GetNetCoverThresholds(GSM),
                                               g_systemConfig.GetNetCoverThresholds(LTE)};
};
