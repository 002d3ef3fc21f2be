#pragma once
// Issues of a log that leave its data usable as read. A host tells the user what was done
// instead of counting them with the skipped rows; each is reported at its section's header.

namespace LogNotice {
// No data line follows the header: the stream has no messages.
inline constexpr const char* kNoRows = "表头之后没有数据行";
// The header has no MessageID column: the messages are numbered from 0 in row order.
inline constexpr const char* kNoMessageId = "没有 MessageID 列，消息按行序从 0 起编号";
}  // namespace LogNotice
