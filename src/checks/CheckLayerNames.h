#pragma once
// The words by which the map window tells the kind of a check layer from its name. The layer
// names of the check types hold them through their kind words (basekit/naming/LayerName.cpp):
// every query "查询", every verification "核查", the one-way neighbours "单边邻区查询", the
// TD-to-GSM neighbour checks "TD小区的GSM" with "邻区核查" or "邻区查询".

namespace checks {

inline constexpr const char* kQueryWord = "查询";
inline constexpr const char* kVerifyWord = "核查";
inline constexpr const char* kOneWayWord = "单边邻区查询";
inline constexpr const char* kTdGsmWord = "TD小区的GSM";
inline constexpr const char* kTdGsmVerifyWord = "TD小区的GSM邻区核查";
inline constexpr const char* kTdGsmQueryWord = "TD小区的GSM邻区查询";

}  // namespace checks
