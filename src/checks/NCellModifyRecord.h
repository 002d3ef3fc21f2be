#pragma once
// One entry of the neighbour modification log: a relation added to or deleted from the neighbour
// list of a cell while a verify tool was in use.

struct NCellModifyRecord {
    int ci1 = -255;  // the cell whose neighbour list changed
    int lac1 = -255;  // -255 for a TD-SCDMA cell
    int ci2 = -255;  // the neighbour added or deleted
    int lac2 = -255;  // -255 for a TD-SCDMA neighbour
    int protocol = 0;  // 1 a TD-SCDMA relation, 2 a GSM one, 3 a GSM neighbour of a TD-SCDMA cell
    int action = 0;  // 0 added, 1 deleted

    friend bool operator==(const NCellModifyRecord&, const NCellModifyRecord&) = default;
};
