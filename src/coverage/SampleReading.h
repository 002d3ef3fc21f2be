#pragma once
// The values a coverage analysis reads of one drive-test sample: of a data-stream subject standing
// on it (the record road), or of one row of the stream's columns (the column road), which answer
// alike (IRecordColumns). Reads by IE id are the subject's GetIEValueByID, reads of the serving
// cell's identity by name its GetNborValue; a value that is not recorded is not read.

#include "layers/SampleCell.h"

#include <cstddef>
#include <optional>
#include <vector>

class ISubject;
class LogColumn;
class LogStreamData;
struct NetworkFields;

// The IE ids of a sample's serving cell and of its first neighbour (neighbour i: the id + i).
struct SampleIEIds {
    int servingLevel = -255;
    int servingCode = -255;
    int servingChannel = -255;
    int neighbourLevel = -255;
    int neighbourCode = -255;
    int neighbourChannel = -255;
};

// The columns of a stream that hold what the analyses read, found once per load.
class SampleColumns {
public:
    SampleColumns(const LogStreamData& data, const SampleIEIds& ids, const NetworkFields& fields, int neighbours);

private:
    friend class SampleReading;
    // Levels by cell number: 0 the serving cell, k neighbour k - 1.
    std::vector<const LogColumn*> m_levels;
    std::vector<const LogColumn*> m_neighbourCodes;
    std::vector<const LogColumn*> m_neighbourChannels;
    const LogColumn* m_servingCode;
    const LogColumn* m_servingChannel;
    const LogColumn* m_cellId;
    const LogColumn* m_area;
};

class SampleReading {
public:
    // The subject's current sample, at the position read of it.
    SampleReading(ISubject* subject, const SampleIEIds& ids, const NetworkFields& fields, double lon, double lat);
    // A row of the columns, at its position.
    SampleReading(const SampleColumns& columns, std::size_t row, double lon, double lat);

    [[nodiscard]] double Longitude() const noexcept { return m_lon; }
    [[nodiscard]] double Latitude() const noexcept { return m_lat; }

    // The level of cell number (0 the serving cell, k neighbour k - 1); false when not recorded.
    bool ReadLevel(int number, double& level) const;
    // The level, none when it is not recorded or is -255.
    [[nodiscard]] std::optional<double> HeardLevel(int number) const;
    // The code and channel of neighbour index; none when either is not recorded or is -255.
    [[nodiscard]] std::optional<FreqCode> NeighbourFreqCode(int index) const;
    bool ReadServingCode(double& code) const;
    bool ReadServingChannel(double& channel) const;
    // The serving cell's identity and area code, read by the network's field names.
    bool ReadCellId(double& ci) const;
    bool ReadArea(double& lac) const;

private:
    // The value of IE id (the record road) or of the row in column (the column road).
    bool Read(int id, const LogColumn* column, double& value) const;
    // The value of the field name (the record road) or of the row in column.
    bool ReadNamed(const char* name, const LogColumn* column, double& value) const;
    // The column at place of one of the column road's lists; null on the record road.
    const LogColumn* At(const std::vector<const LogColumn*> SampleColumns::*list, int place) const;

    ISubject* m_subject = nullptr;
    const SampleIEIds* m_ids = nullptr;
    const NetworkFields* m_fields = nullptr;
    const SampleColumns* m_columns = nullptr;
    std::size_t m_row = 0;
    double m_lon;
    double m_lat;
};
