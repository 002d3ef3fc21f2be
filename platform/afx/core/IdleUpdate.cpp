#include "afx/core/IdleUpdate.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <vector>

namespace afx {
namespace {

// The clients in the order they came, each at its slot; a client that goes leaves its slot
// empty until the list is next compacted, so that neither going nor an update round looks
// through the whole list for one client (windows each bring several, and come by thousands).
struct ClientList {
    std::vector<IdleClient*> entries;
    std::size_t empty = 0;
    bool running = false;
};

// Never destroyed: windows that outlive the application may still go.
ClientList& clients()
{
    static auto* list = new ClientList;
    return *list;
}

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

IdleClient::IdleClient() : m_slot(clients().entries.size())
{
    clients().entries.push_back(this);
    ConnectToEventLoop();
}

IdleClient::~IdleClient()
{
    ClientList& list = clients();
    list.entries[m_slot] = nullptr;
    ++list.empty;
    // Compacted only outside a round (which walks the list by index), once half are empty.
    if (list.running || list.empty * 2 < list.entries.size())
        return;
    std::size_t kept = 0;
    for (IdleClient* client : list.entries) {
        if (!client)
            continue;
        client->m_slot = kept;
        list.entries[kept++] = client;
    }
    list.entries.resize(kept);
    list.empty = 0;
}

void RunIdleUpdates()
{
    ClientList& list = clients();
    // An update handler may open a window that pumps events: never re-enter.
    if (list.running)
        return;
    list.running = true;
    // Clients may come and go while updating: those that come wait for the next round, those
    // that go leave their slots empty.
    const std::size_t count = list.entries.size();
    for (std::size_t slot = 0; slot < count; ++slot) {
        if (IdleClient* client = list.entries[slot])
            client->OnIdleUpdate();
    }
    list.running = false;
}

}  // namespace afx
