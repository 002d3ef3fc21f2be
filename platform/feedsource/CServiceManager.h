#pragma once
// The stand-in host's service manager: owns the loaded logs and the analyses
// it offers (pilot pollution, automatic coverage, neighbour optimisation),
// knows the active stream and the geographic filters per zone, and hands the
// requests that only the application can serve (showing a subject on a map,
// redrawing after a change) to handlers the application installs.

#include "basekit/csv/LogIssue.h"
#include "feedsource/IServiceManager.h"
#include "feedsource/log/LogColumnCatalog.h"
#include "feedsource/stream/EventList.h"
#include "feedsource/stream/StreamRoad.h"

#include <functional>
#include <memory>
#include <string>

class CLogFile;
class INetworkCells;
class NetworkCellsProducer;

class CServiceManager : public IServiceManager {
public:
    using ShowSubjectHandler =
        std::function<void(const CString& mapName, const CString& layerName, int layerType, ISubject* subject)>;
    using SegmentsHandler = std::function<void(const CString& ieName)>;
    using ChangeHandler = std::function<void(int kind)>;
    using ActiveStreamHandler = std::function<void(const CString& streamName)>;
    using AnalysisHandler = std::function<void(const CString& streamName, int subjectType)>;

    CServiceManager(std::shared_ptr<const ILogColumnCatalog> catalog, EventList::EventIdOf eventIds);
    ~CServiceManager() override;

    // Loads a log (replacing one of the same path); issues gets every problem
    // found. Null when nothing could be read.
    ILogFile* OpenLog(const std::string& path, std::vector<LogIssue>& issues);
    void CloseLog(const CString& strPath);

    void AddZoneFilter(const CString& strZoneName, const CString& strFilterName);
    std::vector<CString> GetZoneFilters(const CString& strZoneName) const;
    CString GetActiveStreamName() const { return m_activeStream; }

    // The project's cells for the analyses that compare samples with the network; not owned, null for none.
    void SetNetworkCells(const INetworkCells* cells);

    // How the logs opened from now on are read and shown (StreamRoad::Columns unless set).
    void SetStreamRoad(StreamRoad road) { m_road = road; }

    void SetShowSubjectHandler(ShowSubjectHandler handler) { m_showSubject = std::move(handler); }
    void SetSegmentsHandler(SegmentsHandler handler) { m_segmentsChanged = std::move(handler); }
    void SetChangeHandler(ChangeHandler handler) { m_changed = std::move(handler); }
    // Told every time a stream becomes the active one (the map windows' stream choice follows).
    void SetActiveStreamHandler(ActiveStreamHandler handler) { m_activeStreamChanged = std::move(handler); }
    // Told every time an analysis (its producer's subject type) is made anew on a loaded stream,
    // whether the host or a map window ran it.
    void SetAnalysisHandler(AnalysisHandler handler) { m_analysisMade = std::move(handler); }

    IDataStream* GetDataStream(const CString& strStreamName) override;
    std::map<CString, ILogFile*> GetLogFileList() override;
    std::vector<CString> GetStreamNames(int nOnlyUsable) override;
    // Makes a loaded stream the active one, also the host's g_strActiveStreamName, and tells the
    // active-stream handler; 0, nothing changed, for a name no log holds. A key other than 1 and
    // 2 names an analysis (a producer's subject type): it is made first when the stream has none,
    // and made again, its observers told, when nShow is 1; 0 when it cannot be made on the stream.
    int ActivateStream(const CString& strStreamName, int nStatKey, int nShow) override;
    ILogFile* GetActiveSourceFile() override;
    void ShowSubjectOnMap(const CString& strMapName, const CString& strLayerName, int nLayerType,
                          ISubject* pSubject) override;
    const std::vector<IProducer*>& GetProducers() override { return m_producers; }
    void SegmentsChanged(const CString& strIEName) override;
    void NotifyChange(int nKind) override;

    int IsZoneUsedByFilter(const CString& strZoneName) override;
    void DeleteZoneFilters(const CString& strZoneName) override;
    void RenameZoneFilters(const CString& strOldName, const CString& strNewName) override;

private:
    void AddCellsProducer(std::unique_ptr<NetworkCellsProducer> producer);

    std::shared_ptr<const ILogColumnCatalog> m_catalog;
    EventList::EventIdOf m_eventIds;
    StreamRoad m_road = StreamRoad::Columns;
    std::map<CString, std::unique_ptr<CLogFile>> m_logs;
    CString m_activeStream;
    std::map<CString, std::vector<CString>> m_zoneFilters;
    std::vector<std::unique_ptr<IProducer>> m_ownedProducers;
    std::vector<IProducer*> m_producers;
    // The owned producers that take the project's cells.
    std::vector<NetworkCellsProducer*> m_cellsProducers;
    ShowSubjectHandler m_showSubject;
    SegmentsHandler m_segmentsChanged;
    ChangeHandler m_changed;
    ActiveStreamHandler m_activeStreamChanged;
    AnalysisHandler m_analysisMade;
};
