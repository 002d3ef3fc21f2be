#pragma once
// The load of a query subject's records (cells, sites) into a layer's recordset: under the
// progress window ("初始化地图数据..." unless the layer names its steps), one step a record (shown a few times a second), with the
// recordset's automatic flushing off until the end, however the load ends, and room made for
// the records at its start. Each feature added gets its label as the layer's setting gives it,
// so that the files are written once.

#include "molib/data/wrappers/CMoFields.h"
#include "molib/data/wrappers/CMoRecordset.h"

#include <functional>
#include <span>

class CMapLayerSetting;
class ISubject;

using AddQueryRecord = std::function<void(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* subject)>;
// The progress window's text while the subject's records are added.
using QueryLoadText = std::function<const char*(ISubject* subject)>;

// add is called once per record of each subject in turn, with the subject standing on it. Stops
// early when the progress window is closed. Without a setting the features are not labelled.
// pointsPerRecord: about how many points the shape of a feature has, for polygon layers. Without
// textOf the window says "初始化地图数据..." all along.
void LoadQueryRecords(moLib::CMoRecordset records, std::span<ISubject* const> subjects, const CMapLayerSetting* setting,
                      const AddQueryRecord& add, long pointsPerRecord = 0, const QueryLoadText& textOf = {});
