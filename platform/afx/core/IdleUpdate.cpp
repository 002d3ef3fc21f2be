#include "afx/core/IdleUpdate.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <algorithm>
#include <vector>

namespace afx {
namespace {

std::vector<IdleClient*>& clients()
{
    static std::vector<IdleClient*> list;
    return list;
}

bool running = false;

void ConnectToEventLoop()
{
    static QPointer<QAbstractEventDispatcher> connected;
    QAbstractEventDispatcher* dispatcher =
        QCoreApplication::instance() ? QAbstractEventDispatcher::instance() : nullptr;
    if (!dispatcher || dispatcher == connected)
        return;
    connected = dispatcher;
    QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, [] { RunIdleUpdates(); });
}

}  // namespace

IdleClient::IdleClient()
{
    clients().push_back(this);
    ConnectToEventLoop();
}

IdleClient::~IdleClient()
{
    auto& list = clients();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void RunIdleUpdates()
{
    // An update handler may open a window that pumps events: never re-enter.
    if (running)
        return;
    running = true;
    // Clients may come and go while updating; walk a copy and skip the departed.
    const std::vector<IdleClient*> snapshot = clients();
    for (IdleClient* client : snapshot) {
        const auto& live = clients();
        if (std::find(live.begin(), live.end(), client) != live.end())
            client->OnIdleUpdate();
    }
    running = false;
}

}  // namespace afx
