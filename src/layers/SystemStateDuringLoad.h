#pragma once
// The host's system state says "a layer is loading" for the lifetime of this object; the state
// before is restored however the load ends.

#include "basekit/SystemState.h"

class SystemStateDuringLoad {
public:
    SystemStateDuringLoad() : m_saved(g_eSysState) { g_eSysState = SYS_STATE_LOADING; }
    ~SystemStateDuringLoad() { g_eSysState = m_saved; }
    SystemStateDuringLoad(const SystemStateDuringLoad&) = delete;
    SystemStateDuringLoad& operator=(const SystemStateDuringLoad&) = delete;

private:
    int m_saved;
};
