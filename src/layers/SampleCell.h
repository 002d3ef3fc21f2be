#pragma once
// What a drive-test sample says about the cells it measured, read from the subject's current
// record, and the cells that makes it name.

#include "layers/CellLineRecord.h"
#include "layers/LayerManagerServices.h"
#include "molib/geometry/CMoPoint.h"

#include <optional>
#include <vector>

class ISubject;
struct struct_LineSetting;

// Iterates the subject for the lines of samples: the iteration ends with the object. Given a
// message id, the iteration stands on that sample.
class SampleIteration {
public:
    explicit SampleIteration(ISubject* subject);
    SampleIteration(ISubject* subject, int messageId);
    ~SampleIteration();
    SampleIteration(const SampleIteration&) = delete;
    SampleIteration& operator=(const SampleIteration&) = delete;

private:
    ISubject* m_subject;
};

// The serving cell as the sample records it (-255 for what it does not say) and its position.
struct SampleCell {
    int protocol = 0;
    int ci = -255;
    int lac = -255;
    int code = -255;
    int channel = -255;
    double lon = -255.0;
    double lat = -255.0;

    static SampleCell Read(ISubject* subject, int protocol);
    // Whether the recorded identity names a project cell with the measured code and channel (1,
    // else 0); then ci and lac become the cell the lines go to: the recorded identity, or the
    // cell of that channel and code nearest the sample, as the line setting's switches say.
    int ChooseServingCell();
    // The second flag of the sample's serving line: 0 when a TD-SCDMA sample records a working
    // carrier ("WorkingCarrier") other than its serving channel, else 1.
    int CarrierFlag(ISubject* subject) const;
    // The cell a network-wide line goes to: found by channel and code where the line setting says
    // so (false when none is found), else by the recorded identity, then by channel and code, and
    // the recorded identity when neither finds a cell.
    bool ChooseNetLineCell(const struct_LineSetting& setting);
};

// The sample's serving level (levelField, may be empty); GSM samples without one fall back to
// "RxLev_Sub". None when the sample has neither.
std::optional<double> ServingLevelOf(ISubject* subject, int protocol, const CString& levelField);

// The distance from a line's start to the cell's position in the project; 0 when the cell is
// not in the project.
double DistanceToCell(int protocol, const CellLineRecord& line, int ci, int lac);

// The message ids of the select tool's selected records (a recordset), the first only in point
// selection (mode 0).
std::vector<int> MessageIdsOfSelection(LPDISPATCH selection, int selectMode);

// A numbered neighbour's code and channel, both recorded and not -255.
struct FreqCode {
    int code = -255;
    int channel = -255;

    static std::optional<FreqCode> ReadNeighbour(ISubject* subject, int protocol, int index);
};

// A numbered neighbour whose cell is found by its code and channel near the sample and is drawn
// on a visible cell layer, with the level it was heard at (-255 unknown).
struct NeighbourCell {
    int ci = -255;
    int lac = -255;
    double level = -255.0;
    moLib::CMoPoint point;

    static std::optional<NeighbourCell> Find(ISubject* subject, int protocol, int index, LayerManagerServices& manager);
};
