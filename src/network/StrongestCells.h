#pragma once
// The strongest and the second-strongest of a sample's serving and neighbour levels, for the
// coverage layers. Levels are read by IE id from a data-stream subject standing on the sample:
// index 0 is the serving level, index k + 1 neighbour k. Levels agree when they are equal to 10
// decimal digits.

#include <functional>
#include <vector>

class ISubject;

// Below every level: a value that no search picks.
inline constexpr double kBlankLevel = -2147483648.0;

// The greatest value, and every index from its first occurrence on that holds it, appended in
// ascending order; floor := that value. Nothing changes when the greatest is below floor (an
// empty list's greatest counts as floor - 1).
void FindMaxIndices(const std::vector<double>& values, std::vector<int>& indices, double& floor);
// Sets the value at every index to kBlankLevel; indices outside the list are passed over.
void BlankIndices(const std::vector<int>& indices, std::vector<double>& values);
// The second-greatest distinct value and its indices, as FindMaxIndices finds them once the
// greatest value is blanked out of values; indices is emptied first. Nothing happens to an empty
// list.
void FindSecondMaxIndices(std::vector<double>& values, std::vector<int>& indices, double& floor);

// The strongest level of the subject's current sample among the serving level (IE servingId) and
// nborCount neighbour levels (IEs firstNborId, firstNborId + 1, ...), and the indices of every
// level equal to it. A level that cannot be read takes no part; -255 ("no value") is no strongest
// level. False, with best -255 and no index, when there is none.
bool FindStrongestCells(ISubject* subject, int servingId, int firstNborId, int nborCount, double& best,
                        std::vector<int>& indices);
// The same for the second-strongest level: the greatest below the strongest.
bool FindSecondStrongestCells(ISubject* subject, int servingId, int firstNborId, int nborCount, double& best,
                              std::vector<int>& indices);

// The searches over levels read by index (0 the serving level, k + 1 neighbour k, for nborCount
// neighbours): readLevel(index, level) is false when the level is not recorded.
using LevelReader = std::function<bool(int index, double& level)>;
bool FindStrongestCells(const LevelReader& readLevel, int nborCount, double& best, std::vector<int>& indices);
bool FindSecondStrongestCells(const LevelReader& readLevel, int nborCount, double& best, std::vector<int>& indices);
