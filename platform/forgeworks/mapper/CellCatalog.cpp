/*
 * Turns table rows into vectors of CachedCell and builds look-ups over them. FromRows reads both
 * tables, FromCells takes over the vectors, and Build then derives the longitude scale, the grids
 * and the CI maps from them. Those indexes store positions in the vectors, so the vectors must not
 * be reordered or resized after Build. Look-ups return pointers into the vectors, which live no
 * longer than the catalog's contents. A numeric value of -255 means absent throughout.
 */
#include "forgeworks/mapper/CellCatalog.h"

#include "forgeworks/db/CellSchema.h"
#include "forgeworks/mapper/FreqCodeGrid.h"
#include "forgeworks/query/QueryRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Channel in the high half, code in the low: channel 1 with code 2 gives 0x0000000100000002. Both
// pass through uint32 so that a negative code cannot sign-extend over the channel's half.
std::uint64_t FreqCodeKey(int channel, int code)
{
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(channel)) << 32) | static_cast<std::uint32_t>(code);
}

// One absent coordinate is enough to leave a cell unplaced.
bool HasPosition(const CellParamRecord& r)
{
    return r.Longitude != -255.0 && r.Latitude != -255.0;
}

// Reads the columns a CellParamRecord holds from any cell table's rows, each column found by
// name once for the table.
class CellRowReader {
public:
    // Channel and code are looked up apart from kNames because their column names depend on the
    // protocol. The reader keeps a reference to rows, which must outlive it.
    CellRowReader(const QueryRows& rows, std::pair<std::string, std::string> tdColumns,
                  std::pair<std::string, std::string> lteColumns)
        : m_rows(rows)
    {
        for (std::size_t c = 0; c < kNames.size(); ++c)
            m_columns[c] = rows.ColumnIndex(kNames[c]);
        m_channel = rows.ColumnIndex(tdColumns.first);
        m_code = rows.ColumnIndex(tdColumns.second);
        m_lteChannel = rows.ColumnIndex(lteColumns.first);
        m_lteCode = rows.ColumnIndex(lteColumns.second);
    }

    CachedCell Read(size_t row) const
    {
        CachedCell cell;
        CellParamRecord& r = cell.record;
        r.SiteName = CString(Text(row, SiteName));
        r.CellName = CString(Text(row, CellName));
        r.CI = Int(row, At(CI));
        r.Sync_dl = Int(row, At(Sync_dl));
        r.S_UARFCN1 = Int(row, At(S_UARFCN1));
        r.S_UARFCN2 = Int(row, At(S_UARFCN2));
        r.Longitude = Double(row, Longitude);
        r.Latitude = Double(row, Latitude);
        r.Azimuth = Double(row, Azimuth);
        r.BeamWidth = Int(row, At(BeamWidth));
        r.AtnHeight = Double(row, AtnHeight);
        r.AtnDowntilt = Double(row, AtnDowntilt);
        r.LAC = Int(row, At(LAC));
        r.MCC = Int(row, At(MCC));
        r.MNC = Int(row, At(MNC));
        r.CalCarrNum = Int(row, At(CalCarrNum));
        r.CalCarrIn = Int(row, At(CalCarrIn));
        // An absent flag reads as -255 and so becomes 0 here, unlike the other numbers, which keep
        // -255.
        r.Indoor = Int(row, At(Indoor)) == 1 ? 1 : 0;
        const int protocol = Int(row, At(Protocol));
        // An absent protocol counts as 1. This must be settled before the channel and code are
        // read, since it chooses their columns: one tdLte row set can mix rows that use either
        // pair.
        cell.protocol = protocol == 7 ? 7 : protocol == -255 ? 1 : protocol;
        r.Channel = Int(row, cell.protocol == 7 ? m_lteChannel : m_channel);
        r.Code = Int(row, cell.protocol == 7 ? m_lteCode : m_code);
        cell.cellSynIndex = Int(row, At(CellSynIndex));
        return cell;
    }

private:
    // The enumerators index both kNames and m_columns, so a new column must take the same place
    // here and in kNames, ahead of ColumnCount.
    enum Column {
        SiteName,
        CellName,
        CI,
        Sync_dl,
        S_UARFCN1,
        S_UARFCN2,
        Longitude,
        Latitude,
        Azimuth,
        BeamWidth,
        AtnHeight,
        AtnDowntilt,
        LAC,
        MCC,
        MNC,
        CalCarrNum,
        CalCarrIn,
        Indoor,
        Protocol,
        CellSynIndex,
        ColumnCount
    };
    static constexpr std::array<const char*, ColumnCount> kNames{"SiteName",
                                                                 "CellName",
                                                                 "CI",
                                                                 "Sync_dl",
                                                                 "S_UARFCN1",
                                                                 "S_UARFCN2",
                                                                 "Longitude",
                                                                 "Latitude",
                                                                 "Azimuth",
                                                                 "BeamWidth",
                                                                 "AtnHeight",
                                                                 "AtnDowntilt",
                                                                 "LAC",
                                                                 "MCC",
                                                                 "MNC",
                                                                 "CalCarrNum",
                                                                 "CalCarrIn",
                                                                 "Indoor",
                                                                 CellSchema::kProtocolColumn,
                                                                 "CellSynIndex"};

    // The rows' index of the column; -1 when they have none.
    int At(Column column) const { return m_columns[column]; }

    // Takes a resolved index rather than a Column, because the channel and code columns have no
    // enumerator. A floating value is truncated toward zero, 3.9 to 3; null or text gives -255, as
    // a missing column does.
    int Int(size_t row, int column) const
    {
        if (column < 0)
            return -255;
        const auto c = static_cast<size_t>(column);
        switch (m_rows.KindAt(row, c)) {
        case QueryRows::Kind::Integer: return static_cast<int>(m_rows.IntegerAt(row, c));
        case QueryRows::Kind::Double: return static_cast<int>(m_rows.DoubleAt(row, c));
        default: return -255;
        }
    }

    // Integers are accepted too, so a coordinate stored as the whole number 116 reads as 116.0 and
    // not as absent.
    double Double(size_t row, Column name) const
    {
        const int column = At(name);
        if (column < 0)
            return -255.0;
        const auto c = static_cast<size_t>(column);
        switch (m_rows.KindAt(row, c)) {
        case QueryRows::Kind::Double: return m_rows.DoubleAt(row, c);
        case QueryRows::Kind::Integer: return static_cast<double>(m_rows.IntegerAt(row, c));
        default: return -255.0;
        }
    }

    // Absent text is empty rather than -255, and a number in a text column is not converted: it
    // reads as empty too.
    std::string_view Text(size_t row, Column name) const
    {
        const int column = At(name);
        if (column < 0 || m_rows.KindAt(row, static_cast<size_t>(column)) != QueryRows::Kind::Text)
            return {};
        return m_rows.TextAt(row, static_cast<size_t>(column));
    }

    const QueryRows& m_rows;
    std::array<int, ColumnCount> m_columns{};
    int m_channel = -1, m_code = -1, m_lteChannel = -1, m_lteCode = -1;
};

// tdProtocol names the channel and code columns for rows whose protocol is not 7. Cell i comes
// from row i, so the table's order carries over to the rules that favour the earlier cell.
std::vector<CachedCell> ReadCells(const QueryRows& rows, int tdProtocol)
{
    const CellRowReader reader(rows, CellSchema::FreqCodeColumns(tdProtocol), CellSchema::FreqCodeColumns(7));
    std::vector<CachedCell> cells;
    cells.reserve(rows.RowCount());
    for (size_t row = 0; row < rows.RowCount(); ++row)
        cells.push_back(reader.Read(row));
    return cells;
}
}  // namespace

// The grids of one family by (channel, code) key: open addressing over a power-of-two table of flat slots, so
// that finding a grid reads one or two adjacent slots instead of following a bucket chain.
struct CellCatalog::FamilyIndex {
    // An empty slot is known by its grid, not its key: key 0 is a real one, channel 0 with code 0.
    struct Slot {
        std::uint64_t key = 0;
        std::uint32_t grid = kNoGrid;
    };
    static constexpr std::uint32_t kNoGrid = std::numeric_limits<std::uint32_t>::max();

    explicit FamilyIndex(std::unordered_map<std::uint64_t, std::vector<PlanePoint>>& groups)
    {
        // Finds the smallest power of two at least twice the number of groups: 5 groups need 10,
        // so bits ends at 4, with 16 slots and a shift of 60. Starting at 1 keeps the shift below
        // 64, where it would be undefined, and gives an empty family two empty slots for Find to
        // stop at.
        int bits = 1;
        while ((size_t{1} << bits) < 2 * groups.size())
            ++bits;
        shift = 64 - bits;
        slots.resize(size_t{1} << bits);
        for (auto& [key, points] : groups) {
            size_t at = Home(key);
            // Collisions step to the next slot, and the mask wraps past the end because the size
            // is a power of two. The map's keys are distinct, so no test for an equal key is
            // needed.
            while (slots[at].grid != kNoGrid)
                at = (at + 1) & (slots.size() - 1);
            // The size is read before the grid is added, so it is the index the new grid gets.
            slots[at] = {key, static_cast<std::uint32_t>(grids.size())};
            grids.emplace_back(points);
        }
    }

    // An empty slot proves the key absent, because insertion would have used it. This holds only
    // while slots are never freed; removing a group would need more than clearing its slot.
    const FreqCodeGrid* Find(std::uint64_t key) const
    {
        for (size_t at = Home(key);; at = (at + 1) & (slots.size() - 1)) {
            if (slots[at].grid == kNoGrid)
                return nullptr;
            if (slots[at].key == key)
                return &grids[slots[at].grid];
        }
    }

    // The multiplication wraps modulo 2^64 and mixes the key into the high bits. Shifting keeps
    // just those bits, so the result is always a valid slot number.
    size_t Home(std::uint64_t key) const { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> shift); }

    int shift = 63;
    std::vector<Slot> slots;  // at least half of them empty, so every probe ends
    std::vector<FreqCodeGrid> grids;
};

// These are defaulted here, not in the header, because destroying a unique_ptr to FamilyIndex
// needs the complete type. Moving keeps the indexes usable, as they hold positions and not
// addresses.
CellCatalog::CellCatalog() = default;
CellCatalog::~CellCatalog() = default;
CellCatalog::CellCatalog(CellCatalog&&) noexcept = default;
CellCatalog& CellCatalog::operator=(CellCatalog&&) noexcept = default;

CellCatalog CellCatalog::FromRows(const QueryRows& tdLte, const QueryRows& gsm)
{
    return FromCells(ReadCells(tdLte, 1), ReadCells(gsm, 2));
}

CellCatalog CellCatalog::FromCells(std::vector<CachedCell> tdLte, std::vector<CachedCell> gsm)
{
    CellCatalog catalog;
    catalog.m_tdLte = std::move(tdLte);
    catalog.m_gsm = std::move(gsm);
    catalog.Build();
    return catalog;
}

// The order matters: PlaneX uses m_cosLatitude, so the mean latitude must be known before any grid
// is built. Both families share one mean and hence one plane.
void CellCatalog::Build()
{
    double latitudeSum = 0;
    size_t placed = 0;
    for (const auto* cells : {&m_tdLte, &m_gsm})
        for (const CachedCell& cell : *cells)
            if (HasPosition(cell.record)) {
                latitudeSum += cell.record.Latitude;
                ++placed;
            }
    // At a mean latitude of 60 degrees the factor is 0.5, so one degree of longitude counts as
    // half a degree of latitude. With no placed cell the factor stays 1, which avoids dividing by
    // zero.
    m_cosLatitude = placed ? std::cos(latitudeSum / static_cast<double>(placed) * std::numbers::pi / 180.0) : 1.0;

    auto buildFamily = [this](const std::vector<CachedCell>& cells) {
        std::unordered_map<std::uint64_t, std::vector<PlanePoint>> groups;
        for (std::uint32_t i = 0; i < cells.size(); ++i) {
            const CellParamRecord& r = cells[i].record;
            // Cells without a position, channel or code stay out of the grids, so Nearest cannot
            // return them, though the CI look-ups still can.
            if (HasPosition(r) && r.Channel != -255 && r.Code != -255)
                groups[FreqCodeKey(r.Channel, r.Code)].push_back({PlaneX(r.Longitude), r.Latitude, i});
        }
        return std::make_unique<FamilyIndex>(groups);
    };
    m_tdLteIndex = buildFamily(m_tdLte);
    m_gsmIndex = buildFamily(m_gsm);

    m_byCI.clear();
    m_gsmByCI.clear();
    for (std::uint32_t i = 0; i < m_tdLte.size(); ++i)
        m_byCI.emplace(m_tdLte[i].record.CI, i);  // the first of a duplicate CI wins
    // A multimap keeps every GSM cell of a repeated CI, since the LAC may tell them apart later.
    for (std::uint32_t i = 0; i < m_gsm.size(); ++i)
        m_gsmByCI.emplace(m_gsm[i].record.CI, i);
}

const std::vector<CachedCell>& CellCatalog::Cells(CellFamily family) const
{
    return family == CellFamily::Gsm ? m_gsm : m_tdLte;
}

const CachedCell* CellCatalog::ByCI(int ci) const
{
    const auto it = m_byCI.find(ci);
    return it == m_byCI.end() ? nullptr : &m_tdLte[it->second];
}

// Equal keys come out of the multimap in no promised order, so the lowest cellSynIndex decides. If
// indexes 7 and 3 both match, the cell with 3 is returned whatever the order.
const CachedCell* CellCatalog::GsmByCIAndLAC(int ci, int lac) const
{
    const CachedCell* found = nullptr;
    const auto [begin, end] = m_gsmByCI.equal_range(ci);
    for (auto it = begin; it != end; ++it) {
        const CachedCell& cell = m_gsm[it->second];
        if ((lac == -255 || cell.record.LAC == lac) && (!found || cell.cellSynIndex < found->cellSynIndex))
            found = &cell;
    }
    return found;
}

const CachedCell* CellCatalog::Nearest(CellFamily family, double longitude, double latitude, int code,
                                       int channel) const
{
    const FamilyIndex* index = family == CellFamily::Gsm ? m_gsmIndex.get() : m_tdLteIndex.get();
    // A default-constructed catalog has not run Build and has no index.
    if (!index)
        return nullptr;
    const FreqCodeGrid* grid = index->Find(FreqCodeKey(channel, code));
    // The grid answers with the index given to its points in Build, which is the cell's position
    // in the same family's vector.
    return grid ? &Cells(family)[grid->Nearest(PlaneX(longitude), latitude)] : nullptr;
}

// Scans the family instead of using the grids, so cells without a position are included, in table
// order.
std::vector<const CachedCell*> CellCatalog::ByFreqCode(CellFamily family, int channel, int code) const
{
    std::vector<const CachedCell*> cells;
    for (const CachedCell& cell : Cells(family))
        if (cell.record.Channel == channel && cell.record.Code == code)
            cells.push_back(&cell);
    return cells;
}

// Uses the same plane as the grids, so distances are comparable with those of Nearest.
const CachedCell* CellCatalog::NearestByScan(CellFamily family, double longitude, double latitude, int code,
                                             int channel) const
{
    const CachedCell* best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const CachedCell& cell : Cells(family)) {
        const CellParamRecord& r = cell.record;
        if (r.Channel != channel || r.Code != code || !HasPosition(r))
            continue;
        const double dx = PlaneX(r.Longitude) - PlaneX(longitude);
        const double dy = r.Latitude - latitude;
        const double distance = dx * dx + dy * dy;
        // Squared distances rank as the distances do, so no root is taken. The strict test keeps
        // the earlier cell on a tie, matching the grid's choice of the lower index.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = &cell;
        }
    }
    return best;
}
