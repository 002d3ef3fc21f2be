#pragma once
// Layer objects in a real map window: a project in a temporary folder with the built-in IE table,
// a small layer class whose InitData adds every record of its subject, and stream subjects read
// from log text.

#include "MapWindowFixture.h"
#include "basekit/db/AdoTypes.h"
#include "basekit/project/CProject.h"
#include "basekit/project/DefaultEvents.h"
#include "basekit/project/DefaultIETable.h"
#include "feedsource/log/LogFileReader.h"
#include "feedsource/log/ParametersColumnCatalog.h"
#include "feedsource/stream/CLogFile.h"
#include "layers/CMapLayerBase.h"
#include "listenkit/ISubject.h"
#include "view/CGeopane.h"

#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The fields of SampleLayer's shapefile: an integer IE, a double IE under its map name, a text
// IE, a field that is no IE, and the label field.
inline const char* const kSampleFields[] = {"MessageID", "PCCPCHRSCP", "CellName", "Note", "CUST_LABEL"};

// Base is CMapLayerBase or one of the layer classes, so that a manager's registry gets a layer of
// the kind it expects.
template <class Base = CMapLayerBase>
class SampleLayerOf : public Base {
public:
    using Base::Base;
    using Base::m_dFirstX;
    using Base::m_dFirstY;
    using Base::m_dLastLat;
    using Base::m_dLastLon;
    using Base::m_nLoadFlag;
    using Base::m_strSecondField;
    using Base::m_strValueField;
    using Base::m_tableDesc;
    using Base::m_vecColorLegend;
    using Base::m_vecSizeLegend;

    int BuildTableDesc() override
    {
        m_tableDesc.RemoveAllItems();
        m_tableDesc.SetSymbolType(21);
        const int types[] = {adInteger, adDouble, adChar, adChar, adChar};
        for (int i = 0; i < 5; ++i) {
            CTableDescItem item;
            item.m_nIndex = i;
            item.m_strName = kSampleFields[i];
            item.m_nType = types[i];
            item.m_nDefinedSize = 100;
            item.m_nPrecision = 12;
            m_tableDesc.AddItem(item);
        }
        return 1;
    }

    // Every record of the subject, in one batch.
    void InitData(ISubject* subject) override
    {
        ++initDataCalls;
        legendEntriesSeenByInitData = m_vecColorLegend.size() + m_vecSizeLegend.size();
        this->AddSubjectRecords(subject);
    }
    void InitRender() override { ++initRenderCalls; }

    // What the tests look at.
    void AddLegendEntries()
    {
        m_vecColorLegend.push_back({"A", 255});
        m_vecColorLegend.push_back({"B", 65280});
        m_vecSizeLegend.push_back({"A", 4});
    }
    std::pair<double, double> FirstPoint() const { return {m_dFirstX, m_dFirstY}; }
    std::pair<double, double> LastLocation() const { return {m_dLastLon, m_dLastLat}; }
    int LoadFlag() const { return m_nLoadFlag; }
    CString LayerPath() const { return m_tableDesc.GetLayerPath(); }

    int initDataCalls = 0;
    int initRenderCalls = 0;
    std::size_t legendEntriesSeenByInitData = 0;
};
using SampleLayer = SampleLayerOf<>;

// A subject over a few records, each a message id and named values held as texts: the number
// readers parse them ("nan" reads as NaN), a name a record lacks is not read. Every read is
// logged as "<reader>:<name>" with the readers value, text, nbor value and nbor text.
class TableSubject : public ISubject {
public:
    struct Record {
        int id;
        std::map<std::string, std::string> values;
    };
    // A record's id is also its "MessageID" value, as in a stream.
    explicit TableSubject(std::vector<Record> records) : m_records(std::move(records))
    {
        for (Record& record : m_records)
            record.values.emplace("MessageID", std::to_string(record.id));
    }

    int IsEmpty() override { return m_records.empty() ? 1 : 0; }
    void MoveFirst() override { m_row = m_records.empty() ? -1 : 0; }
    int MoveNext(int) override
    {
        if (m_row < 0 || m_row + 1 >= static_cast<int>(m_records.size()))
            return 0;
        ++m_row;
        return 1;
    }
    int IsLastRecord() override { return m_row + 1 >= static_cast<int>(m_records.size()) ? 1 : 0; }
    int GetRecordTotal() override { return static_cast<int>(m_records.size()); }
    int GetCurMessageID() override { return m_row < 0 ? -1 : m_records[static_cast<std::size_t>(m_row)].id; }
    int GetIEValue(const CString& name, double& value) override { return Number("value", name, value); }
    int GetNborValue(const CString& name, double& value) override { return Number("nbor value", name, value); }
    int GetIEText(const CString& name, CString& text) override { return Text("text", name, text); }
    int GetNborText(const CString& name, CString& text) override { return Text("nbor text", name, text); }

    std::vector<std::string> reads;

private:
    const std::string* Find(const char* reader, const CString& name)
    {
        reads.push_back(std::string(reader) + ":" + name.GetString());
        if (m_row < 0)
            return nullptr;
        const auto& values = m_records[static_cast<std::size_t>(m_row)].values;
        const auto it = values.find(name.GetString());
        return it == values.end() ? nullptr : &it->second;
    }
    int Number(const char* reader, const CString& name, double& value)
    {
        const std::string* text = Find(reader, name);
        if (!text)
            return 0;
        char* end = nullptr;
        const double number = std::strtod(text->c_str(), &end);
        if (text->empty() || *end != '\0')
            return 0;
        value = number;
        return 1;
    }
    int Text(const char* reader, const CString& name, CString& value)
    {
        const std::string* text = Find(reader, name);
        if (!text)
            return 0;
        value = text->c_str();
        return 1;
    }

    std::vector<Record> m_records;
    int m_row = -1;
};

// A log's streams with the built-in IE table; Subject() is its first stream's samples.
class LogSubject {
public:
    explicit LogSubject(const std::string& text)
    {
        static const CParameters table = MakeDefaultIETable();
        auto catalog = std::make_shared<ParametersColumnCatalog>(table);
        // Custom events are found by the open project's event ids.
        m_log = CLogFile::FromResult("drive.csv", LogFileReader::ReadText(text, "drive.csv", *catalog), catalog,
                                     [](std::string_view name) { return g_project->GetEventID(CString(name)); });
    }
    ISubject* Subject() { return m_log->GetStreams().begin()->second->GetSubject(1); }
    ILogFile* Log() { return m_log.get(); }

private:
    std::unique_ptr<CLogFile> m_log;
};

// A map window on a project in a temporary folder.
class LayerWindowTest : public MapWindowTest {
protected:
    void SetUp() override
    {
        MapWindowTest::SetUp();
        ASSERT_TRUE(creator->Register(hostApp.get()));
        CString error;
        ASSERT_TRUE(g_project->Create(projectDir.path().toUtf8().constData(), &error)) << error;
        g_project->SetTables(MakeDefaultIETable(), MakeDefaultEvents());
        CMapFrame* frame = Open("地图窗口");
        ASSERT_NE(frame, nullptr);
        view = frame->GetGeopanePtr();
        mapFolder = CMapMgr::GetMapFolder();
    }
    void TearDown() override
    {
        layers.clear();
        g_project->Close();
        MapWindowTest::TearDown();
    }

    // A new layer named name in the map folder, its map layer made; null when that failed.
    SampleLayer* MakeLayer(const CString& name)
    {
        auto layer = std::make_unique<SampleLayer>(view);
        if (!layer->SetLayerPathInMapFolder(name) || !layer->CreateMapLayer())
            return nullptr;
        layers.push_back(std::move(layer));
        return layers.back().get();
    }

    QTemporaryDir projectDir;
    CGeopane* view = nullptr;
    CString mapFolder;
    std::vector<std::unique_ptr<SampleLayer>> layers;
};
