#include "network/StrongestCells.h"

#include "basekit/geo/GeoMath.h"
#include "listenkit/ISubject.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr double kNoLevel = -255.0;
constexpr int kLevelDigits = 10;

// The levels of the sample in index order, into levels; a level that could not be read is blank.
// Each read starts from -255, so a reader that answers without storing a value gives "no value",
// never the level read before.
void ReadLevels(ISubject* subject, int servingId, int firstNborId, int nborCount, std::vector<double>& levels)
{
    levels.clear();
    if (!subject)
        return;
    levels.reserve(static_cast<std::size_t>(std::max(nborCount, 0)) + 1);
    const auto read = [&](int id) {
        double level = kNoLevel;
        levels.push_back(subject->ReadValueByID(id, level) ? level : kBlankLevel);
    };
    read(servingId);
    for (int k = 0; k < nborCount; ++k)
        read(firstNborId + k);
}

// Runs a search over the sample's levels from the floor -255 and answers it; a best level of -255
// is no level at all.
template <typename Search>
bool FindLevel(Search search, ISubject* subject, int servingId, int firstNborId, int nborCount, double& best,
               std::vector<int>& indices)
{
    // Searched once per sample of a whole stream: the buffer is kept from one sample to the next.
    thread_local std::vector<double> levels;
    ReadLevels(subject, servingId, firstNborId, nborCount, levels);
    indices.clear();
    double floor = kNoLevel;
    search(levels, indices, floor);
    if (indices.empty() || IsEqualDouble(floor, kNoLevel, kLevelDigits)) {
        indices.clear();
        best = kNoLevel;
        return false;
    }
    best = floor;
    return true;
}

}  // namespace

void FindMaxIndices(const std::vector<double>& values, std::vector<int>& indices, double& floor)
{
    const auto first = std::max_element(values.begin(), values.end());
    const double greatest = first == values.end() ? floor - 1 : *first;
    if (greatest < floor)
        return;
    floor = greatest;
    for (auto it = first; it != values.end(); ++it)
        if (IsEqualDouble(floor, *it, kLevelDigits))
            indices.push_back(static_cast<int>(it - values.begin()));
}

void BlankIndices(const std::vector<int>& indices, std::vector<double>& values)
{
    for (const int index : indices)
        if (index >= 0 && static_cast<std::size_t>(index) < values.size())
            values[static_cast<std::size_t>(index)] = kBlankLevel;
}

void FindSecondMaxIndices(std::vector<double>& values, std::vector<int>& indices, double& floor)
{
    if (values.empty())
        return;
    // Only the greatest value's own indices are blanked, whatever the list held before.
    indices.clear();
    double greatestFloor = floor;
    FindMaxIndices(values, indices, greatestFloor);
    BlankIndices(indices, values);
    indices.clear();
    FindMaxIndices(values, indices, floor);
}

bool FindStrongestCells(ISubject* subject, int servingId, int firstNborId, int nborCount, double& best,
                        std::vector<int>& indices)
{
    return FindLevel(FindMaxIndices, subject, servingId, firstNborId, nborCount, best, indices);
}

bool FindSecondStrongestCells(ISubject* subject, int servingId, int firstNborId, int nborCount, double& best,
                              std::vector<int>& indices)
{
    return FindLevel(FindSecondMaxIndices, subject, servingId, firstNborId, nborCount, best, indices);
}
