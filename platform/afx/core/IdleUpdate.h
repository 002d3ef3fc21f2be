#pragma once
// Command states are refreshed when the application runs out of input, as tool bars and
// menus expect: each registered client updates its items then, in the order they registered.

#include <cstddef>

namespace afx {

class IdleClient {
public:
    virtual ~IdleClient();
    IdleClient(const IdleClient&) = delete;
    IdleClient& operator=(const IdleClient&) = delete;
    virtual void OnIdleUpdate() = 0;

protected:
    IdleClient();

private:
    std::size_t m_slot;  // in the list of clients
};

// Runs every client's update now; the event loop calls it whenever it is about to wait.
void RunIdleUpdates();

}  // namespace afx
