#pragma once
// The names of the record fields that carry a cell's channel, code, identity and signal levels in
// each technology, as the network rows give them (NetworkFields.h). The "Map" forms give the
// column under which the IE is stored in a layer's table (the system project's map name).
//
// Each function answers false and leaves its outputs as they were for a technology without such
// names: TD-SCDMA, GSM and LTE have them, the numbered neighbour fields only TD-SCDMA and GSM.
// Neighbour names carry the index as given (callers count from 0: "NborBCCH_0" is the first).

#include "afx/core/CString.h"

bool GetFreqCodeFieldNames(int protocol, CString& channel, CString& code);
bool GetFreqCodeMapNames(int protocol, CString& channel, CString& code);
bool GetCellIdFieldNames(int protocol, CString& ci, CString& lac);
bool GetNborFreqCodeFieldNames(int protocol, int index, CString& channel, CString& code);
bool GetNborLevelFieldName(int protocol, int index, CString& name);
bool GetServLevelFieldName(int protocol, CString& name);
bool GetServLevelMapName(int protocol, CString& name);
