#pragma once
// The project's TD-SCDMA/LTE and GSM cells, made from the rows of their tables and
// indexed for the per-sample look-ups of the layers: by CI, by (CI, LAC), and
// for the nearest cell of a channel and code with a FreqCodeGrid per (channel,
// code) pair. Distances compare positions on a plane scaled by the cosine of
// the cells' mean latitude, exact enough inside one network's area.

#include "forgeworks/CellParamRecord.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class QueryRows;

enum class CellFamily { TdLte, Gsm };  // tbl_Cell and tbl_Cell_GSM

struct CachedCell {
    CellParamRecord record;
    int protocol = 1;
    int cellSynIndex = -1;
};

class CellCatalog {
public:
    CellCatalog();
    ~CellCatalog();
    CellCatalog(CellCatalog&&) noexcept;
    CellCatalog& operator=(CellCatalog&&) noexcept;

    // From every row of tbl_Cell and of tbl_Cell_GSM, in CellSynIndex order.
    static CellCatalog FromRows(const QueryRows& tdLte, const QueryRows& gsm);
    // For tests and benchmarks: cells given directly.
    static CellCatalog FromCells(std::vector<CachedCell> tdLte, std::vector<CachedCell> gsm);

    const std::vector<CachedCell>& Cells(CellFamily family) const;
    const CachedCell* ByCI(int ci) const;
    // A LAC of -255 accepts any LAC.
    const CachedCell* GsmByCIAndLAC(int ci, int lac) const;
    // The nearest cell with that channel and code, null when none.
    const CachedCell* Nearest(CellFamily family, double longitude, double latitude, int code, int channel) const;
    std::vector<const CachedCell*> ByFreqCode(CellFamily family, int channel, int code) const;
    // The same nearest search by a scan of every cell, for checks and benchmarks.
    const CachedCell* NearestByScan(CellFamily family, double longitude, double latitude, int code, int channel) const;

private:
    struct FamilyIndex;
    void Build();
    double PlaneX(double longitude) const { return longitude * m_cosLatitude; }

    std::vector<CachedCell> m_tdLte;
    std::vector<CachedCell> m_gsm;
    double m_cosLatitude = 1.0;
    std::unique_ptr<FamilyIndex> m_tdLteIndex;
    std::unique_ptr<FamilyIndex> m_gsmIndex;
    std::unordered_map<int, std::uint32_t> m_byCI;
    std::unordered_multimap<int, std::uint32_t> m_gsmByCI;
};
