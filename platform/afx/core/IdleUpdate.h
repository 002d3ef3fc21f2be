#pragma once
// Command states are refreshed when the application runs out of input, as tool bars and
// menus expect: each registered client updates its items then.

namespace afx {

class IdleClient {
public:
    virtual ~IdleClient();
    virtual void OnIdleUpdate() = 0;

protected:
    IdleClient();
};

// Runs every client's update now; the event loop calls it whenever it is about to wait.
void RunIdleUpdates();

}  // namespace afx
