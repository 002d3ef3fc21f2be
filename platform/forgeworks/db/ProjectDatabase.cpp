#include "forgeworks/db/ProjectDatabase.h"

#include "basekit/db/SqliteConnection.h"
#include "forgeworks/db/CellSchema.h"

namespace ProjectDatabase
{
std::unique_ptr<SqliteConnection> Open(const std::string& path)
{
    auto connection = std::make_unique<SqliteConnection>(path, SqliteConnection::OpenMode::Create);
    CellSchema::Create(*connection);
    return connection;
}
}
