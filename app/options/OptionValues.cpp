#include "options/OptionValues.h"

#include "QuillOptions.h"
#include "QuillSession.h"
#include "basekit/naming/ProtocolNames.h"

const CellNetwork* CellNetworkNamed(const GivenOption& given, const std::string& name, std::string& error)
{
    const int protocol = Protocol::CodeOfName(name);
    if (const CellNetwork* network = QuillSession::CellNetworkOf(protocol))
        return network;
    error = std::string(given.row->name) + " 的网络 ";
    error += name;
    error += protocol == Protocol::kNone ? " 未知" : " 没有小区表";
    error += "，可用的网络：";
    error += QuillSession::CellNetworkNames();
    return nullptr;
}

const CellNetwork& CellNetworkOfName(const CString& name)
{
    return *QuillSession::CellNetworkOf(Protocol::CodeOfName(name.str()));
}

bool AddStep(const GivenOption& given, QuillOptions& options, std::vector<CString> values)
{
    options.steps.push_back({given.row, std::move(values), {given.modifiers.begin(), given.modifiers.end()}});
    return true;
}
