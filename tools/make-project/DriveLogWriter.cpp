/*
 * Simulates a handset driving along a route and logs one row for each route point, whose index
 * serves as both message number and second. For each point the radio model gives the cells heard,
 * CallModel picks the serving cell and the events, PinpointModel may replace the cell that is
 * recorded, and CarrierModel picks the working carrier. The header and the rows are written by
 * separate code and must agree in number and order of columns. A TD-SCDMA log can also have a
 * scanner section, written to a side file and appended at the end.
 */
#include "make-project/DriveLogWriter.h"

#include "make-project/CsvWriter.h"
#include "make-project/RadioModel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace {
// What differs between the networks' logs: column names, with null for a column to leave out, and
// the limits the call model uses. The header and the rows test the same null pointers, which keeps
// their columns in step.
struct NetworkFields {
    const char* network;
    const char* lac;
    const char* ci;
    const char* channel;
    const char* code;
    const char* level;
    const char* quality;  // null when the network's log has none
    const char* workingCarrier;  // the carrier the handset works on; null when the network's log has none
    const char* nborChannel;
    const char* nborCode;
    const char* nborLevel;
    double dropLevel;  // a call drops after three samples below it
    double accessLevel;  // a call cannot be set up below it
    int maxNeighbours;
};

// The tables are static, so the returned reference stays valid for the whole run. A network that
// is neither TD-SCDMA nor GSM gets the LTE table.
const NetworkFields& FieldsOf(Network network)
{
    static const NetworkFields td{"TD-SCDMA",
                                  "LAC",
                                  "CI",
                                  "UARFCN",
                                  "CellParameterID",
                                  "PCCPCH_RSCP",
                                  "PCCPCH_CIR",
                                  "WorkingCarrier",
                                  "NborUARFCN_",
                                  "NborCellParameterID_",
                                  "NborPCCPCHRSCP_",
                                  -108,
                                  -104,
                                  32};
    static const NetworkFields gsm{"GSM",   "GSM_LAC",   "GSM_CI",    "BCCH",       "BSIC", "RxLev", "RxLev_Sub",
                                   nullptr, "NborBCCH_", "NborBSIC_", "NborRxLev_", -104,   -100,    6};
    static const NetworkFields lte{"LTE",   "LAC",        "LTEServCI", "EARFCN_DL",  "Cell_ID", "PBCH_RSRP", nullptr,
                                   nullptr, "NCellFreq_", "NCellID_",  "NCellRSRP_", -120,      -116,        32};
    return network == Network::TdScdma ? td : network == Network::Gsm ? gsm : lte;
}

// In dB, the unit in which the levels are compared; a cell that is better by exactly this much
// does not count as better yet.
constexpr double kHandoverMargin = 3.0;
constexpr double kHandoverFailureRate = 0.05;
constexpr double kAccessFailureRate = 0.02;
constexpr int kDropSamples = 3;
constexpr int kTimeToTrigger = 3;
// How often a new serving cell puts the handset on a sister carrier of its site instead of the
// cell's own channel.
constexpr double kSisterCarrierRate = 0.1;

std::string ClockText(long second)
{
    // Second 3725 gives 36125 seconds since midnight, written as 10:02:05.000. After 15 hours of
    // driving the clock wraps to 00:00:00.
    const long t = 9 * 3600 + second;  // drives start at nine in the morning
    char text[16];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld.000", (t / 3600) % 24, (t / 60) % 60, t % 60);
    return text;
}

// The call and handover state of the handset along the drive.
class CallModel {
public:
    explicit CallModel(std::uint64_t seed) : m_random(seed) {}

    // Events of this sample; serving is updated (an index into heard, or -1 without service).
    std::string Step(const std::vector<HeardCell>& heard, int& servingCell, const NetworkFields& fields)
    {
        // The steps depend on their order: the cell is settled first, then the call is judged by
        // the level of the cell that came out. servingCell holds a HeardCell::cell number, which
        // also indexes the plan's cells. When nothing is heard it keeps its last value.
        std::string events;
        // Several events of one sample share one field, joined by semicolons, such as a handover
        // request followed by its result.
        auto add = [&events](const char* name) { events += events.empty() ? name : std::string(";") + name; };
        const HeardCell* serving = Find(heard, servingCell);
        // A better cell must stay better for a few samples before the handset moves to it.
        const bool better = !heard.empty() && serving && heard.front().level > serving->level + kHandoverMargin;
        // One sample without the margin starts the count again. With the serving cell at -80, a
        // best cell at -76.5 counts and one at -77 does not.
        m_betterFor = better ? m_betterFor + 1 : 0;
        // A handset whose serving cell is no longer heard moves at once; otherwise the move waits
        // for the third better sample in a row. The target is heard.front(), so the list must come
        // strongest first.
        if (!heard.empty() && (!serving || m_betterFor >= kTimeToTrigger)) {
            // Cleared before the outcome is known, so after a failed handover the better cell
            // needs three more samples before the next request.
            m_betterFor = 0;
            if (serving && m_inCall) {
                add("切换请求");
                // On failure servingCell is left alone and the call goes on in the old cell.
                if (m_random.Uniform() < kHandoverFailureRate) {
                    add("切换失败");
                }
                else {
                    add("切换成功");
                    servingCell = heard.front().cell;
                }
            }
            else {
                // Losing the old cell altogether, or finding the first one, changes the cell
                // without an event, even during a call.
                if (serving)
                    add("小区重选");
                servingCell = heard.front().cell;
            }
            // Looked up again because servingCell may have changed, and the level below has to be
            // that of the new cell.
            serving = Find(heard, servingCell);
        }
        // Without service the level lies below the drop and access limits of all three networks,
        // so such samples count as weak and call attempts fail.
        const double level = serving ? serving->level : -200.0;
        if (m_inCall) {
            // Weak samples must follow one another; one at or above the limit sets the count back
            // to zero.
            m_weak = level < fields.dropLevel ? m_weak + 1 : 0;
            if (m_weak >= kDropSamples) {
                add("掉话");
                // The drop is tested before the countdown, so a call that could end either way in
                // this sample is logged as dropped and not as released as well.
                EndCall();
            }
            else if (--m_remaining <= 0) {
                add("呼叫释放");
                EndCall();
            }
        }
        else if (--m_remaining <= 0) {
            add("主叫尝试");
            if (level < fields.accessLevel || m_random.Uniform() < kAccessFailureRate) {
                add("接入失败");
                // A failed attempt is repeated after 5 to 14 samples, while a call that was set up
                // is planned for 60 to 179.
                m_remaining = 5 + m_random.Below(10);
            }
            else {
                add("呼叫建立");
                m_inCall = true;
                m_weak = 0;
                m_remaining = 60 + m_random.Below(120);
            }
        }
        return events;
    }

private:
    static const HeardCell* Find(const std::vector<HeardCell>& heard, int cell)
    {
        for (const HeardCell& h : heard)
            if (h.cell == cell)
                return &h;
        return nullptr;
    }

    void EndCall()
    {
        m_inCall = false;
        // The pause between calls is 10 to 29 samples, after a drop as well as after a normal
        // release.
        m_remaining = 10 + m_random.Below(20);
    }

    SampleRandom m_random;
    bool m_inCall = false;
    int m_remaining = 5;
    int m_weak = 0;
    int m_betterFor = 0;
};

// The carrier the handset works on in a cell: mostly the cell's channel, sometimes the channel
// of another sector of its site.
class CarrierModel {
public:
    // The plan is kept by reference and has to outlive the model.
    CarrierModel(const NetworkPlan& plan, std::uint64_t seed) : m_plan(plan), m_random(seed) {}

    int WorkingCarrier(int servingCell)
    {
        // The carrier is drawn once on entering a cell and then held, so it does not flicker from
        // sample to sample. Coming back to a cell, for instance after a pinpoint, draws again. The
        // cell number must be a valid index into the plan.
        if (servingCell != m_cell) {
            m_cell = servingCell;
            const PlannedCell& cell = m_plan.cells[static_cast<size_t>(servingCell)];
            m_carrier = cell.channel;
            if (m_random.Uniform() < kSisterCarrierRate) {
                std::vector<int> sisters;
                for (const PlannedCell& other : m_plan.cells)
                    if (other.network == cell.network && other.site == cell.site && other.channel != cell.channel)
                        sisters.push_back(other.channel);
                // A site whose other sectors all use the same channel, or that has no other
                // sector, leaves the handset on the cell's own channel.
                if (!sisters.empty())
                    m_carrier = sisters[static_cast<size_t>(m_random.Below(static_cast<int>(sisters.size())))];
            }
        }
        return m_carrier;
    }

private:
    const NetworkPlan& m_plan;
    SampleRandom m_random;
    int m_cell = -1;
    int m_carrier = 0;
};

// Now and then the handset is served for one or two samples by the second cell it hears and then
// comes back: a pinpoint of another cell's coverage on the road.
class PinpointModel {
public:
    explicit PinpointModel(std::uint64_t seed) : m_random(seed) {}

    // The cell the sample records as serving: the call model's, or the pinpoint's.
    int Serving(const std::vector<HeardCell>& heard, int serving)
    {
        // A pinpoint under way is finished without looking at heard, so the cell returned may no
        // longer be audible; Write then records the sample without service.
        if (m_left > 0) {
            --m_left;
            return m_cell;
        }
        // A pinpoint starts only while the call model is on the strongest cell, so that the second
        // one is a different cell. At this rate it happens about once in 250 such samples.
        if (heard.size() < 2 || heard.front().cell != serving || m_random.Uniform() >= kPinpointRate)
            return serving;
        m_cell = heard[1].cell;
        // These are the samples after the present one: 0 or 1 more, which makes one or two in all.
        m_left = m_random.Below(2);
        return m_cell;
    }

private:
    static constexpr double kPinpointRate = 0.004;
    SampleRandom m_random;
    int m_cell = -1;
    int m_left = 0;
};

double CarrierToInterference(const std::vector<HeardCell>& heard, const HeardCell& serving)
{
    // Powers add up in milliwatts, not in dB, so the levels are converted first. A serving cell at
    // -70 against one other at -80 gives about 10 dB. With no other cell it gives 40, and the
    // noise term keeps the logarithm away from zero.
    double others = std::pow(10.0, -110.0 / 10.0);  // thermal noise and everything unheard
    for (const HeardCell& h : heard)
        if (h.cell != serving.cell)
            others += std::pow(10.0, h.level / 10.0);
    return serving.level - 10.0 * std::log10(others);
}

// The cell (re)selection parameters a TD-SCDMA handset records of its serving cell, by the cell:
// intra- and inter-frequency search thresholds, hysteresis, reselection timer, maximum transmit
// power and minimum level. Some cells do not broadcast the inter-frequency threshold or the
// minimum level: -255.
constexpr const char* kReselectionFields[] = {"Sintrasearch", "Sintersearch",      "Qhyst1s",
                                              "Treselection", "UE_TXPWR_MAX_RACH", "Qrxlevmin"};

void WriteReselection(CsvWriter& out, int ci)
{
    // The values depend on ci alone, so a cell shows the same ones whenever it serves. They follow
    // the order of kReselectionFields; ci = 10 gives 8, 3, 2, 1, 24 and -255.
    out.Field(static_cast<long>(4 + 2 * (ci % 4)));
    out.Field(static_cast<long>(ci % 3 == 0 ? -255 : 2 + ci % 3));
    out.Field(static_cast<long>(2 * (ci % 3)));
    out.Field(static_cast<long>(1 + ci % 2));
    out.Field(24L);
    out.Field(static_cast<long>(ci % 5 == 0 ? -255 : -103));
}

void WriteStreamKeys(CsvWriter& out, const std::string& name, const char* network, int streamType)
{
    out.Line("#StreamName=" + name);
    out.Line(std::string("#Network=") + network);
    out.Line("#StreamType=" + std::to_string(streamType));
    out.Line("#HasPosition=1");
}

void WriteUeHeader(CsvWriter& out, const NetworkFields& f, int neighbours)
{
    for (const char* name :
         {"MessageID", "Time", "Longitude", "Latitude", "Heading", "Distance", f.lac, f.ci, f.channel, f.code, f.level})
        out.Field(name);
    if (f.quality)
        out.Field(f.quality);
    if (f.workingCarrier)
        out.Field(f.workingCarrier);
    // The TD-SCDMA handset, the one that records its working carrier, records them.
    if (f.workingCarrier)
        for (const char* name : kReselectionFields)
            out.Field(name);
    out.Field("Event");
    // Neighbours are grouped by quantity: all channels, then all codes, then all levels, numbered
    // from 0. The rows must be filled in the same order.
    for (const char* prefix : {f.nborChannel, f.nborCode, f.nborLevel})
        for (int i = 0; i < neighbours; ++i)
            out.Field(prefix + std::to_string(i));
    out.EndRow();
}

void WriteScannerHeader(CsvWriter& out, const DriveLogOptions& options)
{
    WriteStreamKeys(out, options.streamName + "_Scanner", "TD-SCDMA", 11);
    for (const char* name : {"MessageID", "Time", "Longitude", "Latitude"})
        out.Field(name);
    // Grouped like the neighbours of the UE section, but numbered from 1.
    for (const char* prefix : {"UARFCN_Scan_", "CellParameterID_Scan_", "PCCPCH_RSCP_Scan_"})
        for (int i = 1; i <= options.scanEntries; ++i)
            out.Field(prefix + std::to_string(i));
    out.EndRow();
}

// The scanner hears the same cells as the handset, strongest first.
void WriteScannerRow(CsvWriter& out, const NetworkPlan& plan, long message, const RoutePoint& point,
                     const std::vector<HeardCell>& heard, const LocalPlane& plane, int entries)
{
    out.Field(message);
    out.Field(ClockText(message));
    out.Field(plane.Longitude(point.east), 7);
    out.Field(plane.Latitude(point.north), 7);
    // The row always has 4 + 3 * entries fields: with 4 entries and 2 cells heard, each group
    // holds two values and two empty fields.
    const size_t n = std::min(heard.size(), static_cast<size_t>(entries));
    for (int column = 0; column < 3; ++column) {
        for (size_t i = 0; i < static_cast<size_t>(entries); ++i) {
            if (i >= n) {
                out.Empty();
                continue;
            }
            const PlannedCell& cell = plan.cells[static_cast<size_t>(heard[i].cell)];
            if (column == 0)
                out.Field(static_cast<long>(cell.channel));
            else if (column == 1)
                out.Field(static_cast<long>(cell.code));
            else
                out.Field(heard[i].level, 1);
        }
    }
    out.EndRow();
}

void AppendFile(const std::string& target, const std::string& source)
{
    std::FILE* in = std::fopen(source.c_str(), "rb");
    std::FILE* out = std::fopen(target.c_str(), "ab");
    bool ok = in && out;
    char buffer[1 << 16];
    for (size_t n; ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
        ok = std::fwrite(buffer, 1, n, out) == n;
    if (in)
        std::fclose(in);
    // The result of closing counts too, because buffered data may fail to reach the disk only
    // then.
    if (out && std::fclose(out) != 0)
        ok = false;
    // The side file is removed whether or not the copy worked, so it does not stay behind next to
    // the log.
    std::remove(source.c_str());
    if (!ok)
        throw std::runtime_error("cannot write " + target);
}
}  // namespace

namespace DriveLogWriter {
void Write(const std::string& path, const NetworkPlan& plan, Network network, const std::vector<RoutePoint>& route,
           const LocalPlane& plane, const DriveLogOptions& options)
{
    const NetworkFields& f = FieldsOf(network);
    // A negative request becomes 0, and a GSM log gets no more than 6 neighbours however many are
    // asked for.
    const int neighbours = std::clamp(options.neighbours, 0, f.maxNeighbours);
    RadioModel radio(plan, network, options.seed);
    // Each model gets its own seed derived from the one in the options: the same options repeat
    // the same drive, and the models do not simply run through the same random sequence.
    CallModel calls(options.seed ^ 0x5A5A5A5Aull);
    CarrierModel carriers(plan, options.seed ^ 0x3C3C3C3Cull);
    const bool scanner = network == Network::TdScdma && options.scanEntries > 0;
    // The scanner section follows the UE section; it is written beside it and appended.
    const std::string scannerPath = path + ".scanner";
    std::unique_ptr<CsvWriter> scan = scanner ? std::make_unique<CsvWriter>(scannerPath) : nullptr;
    if (scan)
        WriteScannerHeader(*scan, options);
    CsvWriter out(path);
    WriteStreamKeys(out, options.streamName, f.network, 1);
    WriteUeHeader(out, f, neighbours);
    int serving = -1;
    PinpointModel pinpoints(options.seed ^ 0x0F0F0F0Full);
    for (size_t m = 0; m < route.size(); ++m) {
        std::vector<HeardCell> heard = radio.Measure(route[m].east, route[m].north, options.stepMetres);
        const std::string events = calls.Step(heard, serving, f);
        // serving is passed by value, so a pinpoint changes what is recorded but not the call
        // model's state; its handovers and calls carry on as if nothing had happened.
        const int recorded = pinpoints.Serving(heard, serving);
        // Stays null when the recorded cell is not among those heard, which includes the samples
        // before a first cell is found.
        const HeardCell* servingHeard = nullptr;
        for (const HeardCell& h : heard)
            if (h.cell == recorded)
                servingHeard = &h;
        out.Field(static_cast<long>(m));
        out.Field(ClockText(static_cast<long>(m)));
        out.Field(plane.Longitude(route[m].east), 7);
        out.Field(plane.Latitude(route[m].north), 7);
        out.Field(route[m].heading, 1);
        // Metres driven since the previous sample.
        out.Field(m == 0 ? 0.0 : std::hypot(route[m].east - route[m - 1].east, route[m].north - route[m - 1].north), 1);
        if (servingHeard) {
            const PlannedCell& cell = plan.cells[static_cast<size_t>(recorded)];
            out.Field(static_cast<long>(cell.lac));
            out.Field(static_cast<long>(cell.ci));
            out.Field(static_cast<long>(cell.channel));
            out.Field(static_cast<long>(cell.code));
            out.Field(servingHeard->level, 1);
            // TD-SCDMA gets a computed ratio, GSM a value close to its level, and LTE has no
            // quality column at all.
            if (network == Network::TdScdma)
                out.Field(CarrierToInterference(heard, *servingHeard), 1);
            else if (f.quality)
                out.Field(servingHeard->level - 1.5, 1);  // RxLev_Sub: a little below the full-rate level
            if (f.workingCarrier) {
                out.Field(static_cast<long>(carriers.WorkingCarrier(recorded)));
                WriteReselection(out, cell.ci);
            }
        }
        else {
            // As many empty fields as the branch above writes, so that Event stays under its
            // heading: 13 for TD-SCDMA (5 + 1 + 1 + 6), 6 for GSM and 5 for LTE.
            const int reselection = f.workingCarrier ? static_cast<int>(std::size(kReselectionFields)) : 0;
            for (int i = 0; i < 5 + (f.quality ? 1 : 0) + (f.workingCarrier ? 1 : 0) + reselection; ++i)
                out.Empty();
        }
        out.Field(events);
        std::vector<const HeardCell*> others;
        // Excludes the recorded cell, not the call model's, so during a pinpoint the real serving
        // cell shows up among the neighbours.
        for (const HeardCell& h : heard)
            if (h.cell != recorded && static_cast<int>(others.size()) < neighbours)
                others.push_back(&h);
        for (int column = 0; column < 3; ++column) {
            for (int i = 0; i < neighbours; ++i) {
                if (i >= static_cast<int>(others.size())) {
                    out.Empty();
                    continue;
                }
                const PlannedCell& cell = plan.cells[static_cast<size_t>(others[static_cast<size_t>(i)]->cell)];
                if (column == 0)
                    out.Field(static_cast<long>(cell.channel));
                else if (column == 1)
                    out.Field(static_cast<long>(cell.code));
                else
                    out.Field(others[static_cast<size_t>(i)]->level, 1);
            }
        }
        out.EndRow();
        if (scan)
            WriteScannerRow(*scan, plan, static_cast<long>(m), route[m], heard, plane, options.scanEntries);
    }
    // Both writers must be closed before the append: this one so that its buffered rows come ahead
    // of the scanner section, the scanner's so that its file is complete when it is read.
    out.Close();
    if (scan) {
        scan->Close();
        AppendFile(path, scannerPath);
    }
}
}  // namespace DriveLogWriter
