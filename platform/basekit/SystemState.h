#pragma once
// The host's system state and active stream, shared by every map window.

#include "afx/core/CString.h"

// 0 nothing loaded, 1 logs are loaded, 3 a log is replayed (layers follow the host's current
// record), 4 a layer load is running (set by the load, restored after).
enum ESysState {
    SYS_STATE_IDLE = 0,
    SYS_STATE_LOADED = 1,
    SYS_STATE_REPLAY = 3,
    SYS_STATE_LOADING = 4,
};

extern int g_eSysState;
extern CString g_strActiveStreamName;
