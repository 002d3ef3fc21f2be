#pragma once
// The scanner analyses of a real map window: the coverage fixture's cells with a few that share
// a channel and code, scanner logs written from hand-made rows, and the host's analyses of them
// shown as their layers are by the host.

#include "CoverageTestSupport.h"
#include "WrittenLayerFiles.h"
#include "basekit/naming/LayerName.h"
#include "feedsource/analysis/PilotPollutionProducer.h"
#include "listenkit/IObserver.h"

#include <fstream>
#include <iterator>
#include <tuple>

// One scan entry of a row: channel, code and level ("" leaves a column empty).
struct ScanEntry {
    std::string channel, code, level;
};

class ScannerTest : public CoverageTest {
protected:
    // 201 and 202 share channel 10100 and code 7, 2 km and 500 m north of (121.40, 31.20); 203
    // uses channel 10110 and code 8 alone, 1 km east.
    static constexpr const char* kSharedCells =
        "SiteName,CellName,CI,LAC,UARFCN,CellParameterID,CalCarrNum,CalCarrIn,Longitude,Latitude,Azimuth,BeamWidth\n"
        "P1,C201,201,4000,10100,7,1,1,121.40,31.218,0,65\n"
        "P2,C202,202,4000,10100,7,1,1,121.40,31.2045,0,65\n"
        "P3,C203,203,4000,10110,8,1,1,121.4105,31.20,0,65\n";
    static constexpr const char* kCellLayer = "地图窗口-Network-Cell";

    void SetUp() override
    {
        CoverageTest::SetUp();
        Import(kSharedCells, CellSchema::kCellTable, 1);
        ASSERT_NE(Show(kCellLayer, 1), nullptr);
        boxes.clear();
    }

    // A scanner row: message id, position, then each entry's channel, code and level.
    static std::string ScanRow(int id, double lon, double lat, const std::vector<ScanEntry>& entries,
                               std::size_t columns = 4)
    {
        char position[64];
        std::snprintf(position, sizeof position, "%.9f,%.9f", lon, lat);
        std::string row = std::to_string(id) + "," + position;
        for (std::size_t i = 0; i < columns; ++i) {
            const ScanEntry entry = i < entries.size() ? entries[i] : ScanEntry{};
            row += "," + entry.channel + "," + entry.code + "," + entry.level;
        }
        return row + "\n";
    }
    static std::string ScanHeader(std::size_t columns = 4)
    {
        std::string header = "MessageID,Longitude,Latitude";
        for (std::size_t i = 1; i <= columns; ++i) {
            const std::string n = std::to_string(i);
            header += ",UARFCN_Scan_" + n + ",CellParameterID_Scan_" + n + ",PCCPCH_RSCP_Scan_" + n;
        }
        return header + "\n";
    }
    void OpenScanner(const std::string& stream, const std::string& rows, std::size_t columns = 4)
    {
        OpenLog(stream, "TD-SCDMA", ScanHeader(columns) + rows, IDataStream::kScannerStream);
    }

    // The subject the stream's producer makes, run as the host runs it.
    ISubject* Produce(const std::string& stream, IProducer& producer)
    {
        IDataStream* data = services.GetDataStream(stream.c_str());
        data->AddProducer(&producer);
        data->GetProducerRunner()->Run(&producer);
        return data->GetSubject(producer.GetSubjectType());
    }
    // The layer of type shown with the subject, as the host shows an analysis.
    template <class Layer>
    Layer* ShowAnalysis(const std::string& stream, MapLayerTypeEnum type, ISubject* subject)
    {
        const CString name = ConstructLayerName("地图窗口", stream.c_str(), "", type);
        IObserver* observer = view->GetObserver(name, type);
        if (!observer || !subject)
            return nullptr;
        subject->Attach(observer);
        observer->Update(subject);
        return dynamic_cast<Layer*>(view->GetMapMgr().FindLayer(name));
    }

    ISubject* StreamView(const std::string& stream)
    {
        return services.GetDataStream(stream.c_str())->GetSubject(IDataStream::kStreamViewSubject);
    }

    // A log written as it is, whatever problems its reading reports.
    void OpenDamagedLog(const std::string& stream, const std::string& table, int kind)
    {
        const std::string path = projectDir.path().toStdString() + "/" + stream + ".csv";
        std::ofstream(path) << "#StreamName=" << stream << "\n#Network=TD-SCDMA\n#StreamType=" << kind << "\n" << table;
        std::vector<LogIssue> issues;
        ASSERT_NE(services.OpenLog(path, issues), nullptr);
    }
    std::vector<std::string> LayerFiles(const CString& name) { return WrittenLayerFiles(view->GetMapMgr(), name); }

    // The host keeps its producers for as long as its streams.
    static inline PilotPollutionProducer pollution;
};
