#pragma once
// One row per network of the field vocabulary its drive-test records carry: the names of the
// serving cell's identity, channel, code and level, the prefixes of the numbered neighbour fields
// (completed by the index, from 0) and of their count, the number of neighbour entries a record
// holds where its stream does not count them, and the prefixes of a scanner's entries. Every layer reads its network's names here.

#include "network/ProtocolTypeEnum.h"

#include <span>

struct NetworkFields {
    ProtocolTypeEnum protocol;
    const char* name;  // the protocol name of the network's streams
    // The serving cell: identity, area code, code, channel and level.
    const char* cellId;
    const char* area;
    const char* code;
    const char* channel;
    const char* servingLevel;
    // Prefixes of the numbered neighbour fields the cell look-ups read; null when the network's
    // records have none for them.
    const char* neighbourChannel;
    const char* neighbourCode;
    const char* neighbourLevel;
    // The prefix by which a stream counts its neighbour fields.
    const char* neighbourCountPrefix;
    // The level, code and channel IEs of the first neighbour (neighbour i: the IE id + i).
    const char* firstNeighbourLevel;
    const char* firstNeighbourCode;
    const char* firstNeighbourChannel;
    // Neighbour entries of one record where the stream gives no count.
    int neighbourBlock;
    // The identity columns of a drive-test sample's table: the area only where the area code is
    // part of a cell's identity.
    const char* sampleCellId;
    const char* sampleArea;  // null: none
    // Prefixes of a scanner's numbered entries (completed by "_" and the entry, from 1): the
    // scanned channel, code and level; null for a network whose scanners the program does not read.
    const char* scanChannel;
    const char* scanCode;
    const char* scanLevel;
};

// Every row, one per network that has field names (TD-SCDMA, GSM, LTE).
[[nodiscard]] std::span<const NetworkFields> GetAllNetworkFields();
// The row of a protocol code; null for a network without names (WCDMA, CDMA, a dual-protocol
// stream, 0).
[[nodiscard]] const NetworkFields* FindNetworkFields(int protocol);
// The row whose protocol name is exactly name (case counts); null for any other name.
[[nodiscard]] const NetworkFields* FindNetworkFieldsByName(const char* name);
// The row of a network whose records carry the numbered neighbour fields; null for the others.
[[nodiscard]] const NetworkFields* FindNeighbourFields(int protocol);
// The row a drive-test sample's table is built by: the network's own, GSM's for a network
// without one.
[[nodiscard]] const NetworkFields& SampleTableFields(int protocol);
// The row a record of a dual-protocol (TD-SCDMA with GSM) stream is read by: TD-SCDMA's for its
// TD-SCDMA records, GSM's for every other.
[[nodiscard]] const NetworkFields& DualStreamRecordFields(int recordProtocol);
