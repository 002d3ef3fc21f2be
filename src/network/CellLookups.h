#pragma once
// The lookups that turn what a drive-test sample says about a cell into that cell: by its
// identity, by the channel and code heard at a position, or among the serving cell's neighbours.
// Each asks the project's data mapper, fetched from the host's factory for each lookup (the
// factory keeps it), and answers false when the cell is not found or there is no mapper.

#include "forgeworks/CellParamRecord.h"

// The cell's parameters by its identity: CI alone for TD-SCDMA and LTE (LAC is not used), CI and
// LAC for GSM; false for the other technologies.
bool FindCellByCI(int protocol, int CI, int LAC, CellParamRecord& cell);
// The identity of the cell using this channel and code that lies nearest the position (TD-SCDMA
// and LTE cells, or GSM cells); CI and LAC are set only when one is found. False while the host
// has nothing loaded (system state 0) and for the other technologies.
bool FindCellByFreqCode(int protocol, double longitude, double latitude, int code, int channel, int& CI, int& LAC);
// The same search whatever the system state: for the layers whose files keep the channels and
// codes they end their lines at, drawn also while no log is loaded (a reopened project).
bool FindNearestCellByFreqCode(int protocol, double longitude, double latitude, int code, int channel, int& CI,
                               int& LAC);
// The identity of the neighbour of the serving cell (servingCI, servingLAC) that uses this
// channel and code, among the neighbour relations of the project's database for the protocol's
// network; CI and LAC are set only when one is found.
bool FindNeighbourCellByFreqCode(int protocol, int servingCI, int servingLAC, int code, int channel, int& CI, int& LAC);
// Makes the look-ups above ready to be called on several threads at once, until the project's
// cells or neighbour relations change: FindNeighbourCellByFreqCode only with neighbourRelations.
void PrepareCellLookups(bool neighbourRelations = false);
// The project's database holds the neighbour relations of the protocol's network: "tbl_AdjCell"
// for TD-SCDMA and LTE, "tbl_AdjCell_GSM" for the others.
bool HasNeighbourRelations(int protocol);
