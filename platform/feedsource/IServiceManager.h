#pragma once
// The host's services handed to a map view: the loaded logs and streams, the
// active stream, showing a subject on a map, and the geographic filters.

#include "afx/core/CString.h"
#include "feedsource/IProducer.h"

#include <map>
#include <vector>

class IDataStream;
class ILogFile;
class ISubject;

class IServiceManager {
public:
    virtual ~IServiceManager() = default;
    // Null for a name the host does not know.
    virtual IDataStream* GetDataStream(const CString& strStreamName) = 0;
    // Loaded logs by file name (their path), in name order.
    virtual std::map<CString, ILogFile*> GetLogFileList() = 0;
    // Names of the loaded streams in log and stream order; nOnlyUsable non-zero keeps usable streams only.
    virtual std::vector<CString> GetStreamNames(int nOnlyUsable) = 0;
    // Makes the stream the active one; 1 on success.
    virtual int ActivateStream(const CString& strStreamName, int nStatKey, int nShow) = 0;
    // The log of the active stream, null when none.
    virtual ILogFile* GetActiveSourceFile() = 0;
    virtual void ShowSubjectOnMap(const CString& strMapName, const CString& strLayerName, int nLayerType,
                                  ISubject* pSubject) = 0;
    // The analyses the host offers; owned by the host.
    virtual const std::vector<IProducer*>& GetProducers() = 0;
    // The classes of an IE changed; views redraw what depends on them.
    virtual void SegmentsChanged(const CString& strIEName) = 0;
    virtual void NotifyChange(int nKind) = 0;

    // Geographic filters, kept per zone name.
    virtual int IsZoneUsedByFilter(const CString& strZoneName) = 0;
    virtual void DeleteZoneFilters(const CString& strZoneName) = 0;
    virtual void RenameZoneFilters(const CString& strOldName, const CString& strNewName) = 0;
};
