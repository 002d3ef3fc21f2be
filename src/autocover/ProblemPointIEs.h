#pragma once
// The IEs a problem point of the automatic coverage analysis is read by.

namespace problem_point {

inline constexpr int kLongitudeId = 2379;
inline constexpr int kLatitudeId = 2380;
inline constexpr int kCellId = 146;
inline constexpr int kLevelId = 499;
inline constexpr int kInterferenceId = 507;

}  // namespace problem_point
