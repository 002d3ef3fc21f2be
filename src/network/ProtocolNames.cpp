#include "network/ProtocolNames.h"

#include "basekit/naming/ProtocolNames.h"
#include "layers/CMapLayerBase.h"

ProtocolTypeEnum GetProtocolTypeByName(const CString& name)
{
    return static_cast<ProtocolTypeEnum>(Protocol::CodeOfName(name.str()));
}

int GetLayerProtocolType(CMapLayerBase* layer)
{
    return layer ? layer->GetProtocolType() : 0;
}
