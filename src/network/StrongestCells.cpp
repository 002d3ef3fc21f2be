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
void ReadLevels(const LevelReader& readLevel, int nborCount, std::vector<double>& levels)
{
    levels.clear();
    levels.reserve(static_cast<std::size_t>(std::max(nborCount, 0)) + 1);
    const auto read = [&](int index) {
        double level = kNoLevel;
        levels.push_back(readLevel(index, level) ? level : kBlankLevel);
    };
    read(0);
    for (int k = 0; k < nborCount; ++k)
        read(k + 1);
}

// Runs a search over the sample's levels from the floor -255 and answers it; a best level of -255
// is no level at all.
template <typename Search>
bool FindLevel(Search search, const LevelReader& readLevel, int nborCount, double& best, std::vector<int>& indices)
{
    // Searched once per sample of a whole stream: the buffer is kept from one sample to the next.
    thread_local std::vector<double> levels;
    ReadLevels(readLevel, nborCount, levels);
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

// A search over the levels of the subject's current sample by IE id; none without a subject.
template <typename Search>
bool FindSubjectLevel(Search search, ISubject* subject, int servingId, int firstNborId, int nborCount, double& best,
                      std::vector<int>& indices)
{
    if (!subject) {
        indices.clear();
        best = kNoLevel;
        return false;
    }
    const LevelReader levels = [=](int index, double& level) {
        return subject->ReadValueByID(index == 0 ? servingId : firstNborId + index - 1, level) != 0;
    };
    return FindLevel(search, levels, nborCount, best, indices);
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
    return FindSubjectLevel(FindMaxIndices, subject, servingId, firstNborId, nborCount, best, indices);
}

bool FindSecondStrongestCells(ISubject* subject, int servingId, int firstNborId, int nborCount, double& best,
                              std::vector<int>& indices)
{
    return FindSubjectLevel(FindSecondMaxIndices, subject, servingId, firstNborId, nborCount, best, indices);
}

bool FindStrongestCells(const LevelReader& readLevel, int nborCount, double& best, std::vector<int>& indices)
{
    return FindLevel(FindMaxIndices, readLevel, nborCount, best, indices);
}

bool FindSecondStrongestCells(const LevelReader& readLevel, int nborCount, double& best, std::vector<int>& indices)
{
    return FindLevel(FindSecondMaxIndices, readLevel, nborCount, best, indices);
}
