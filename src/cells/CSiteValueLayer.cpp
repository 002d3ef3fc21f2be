/*
 * Turns the records of one subject into labelled points on a map layer. InitData starts a reload,
 * has AddSiteRecord called for the records, and then sets up the rendering. AddSiteRecord takes
 * its column names from the table description, so BuildTableDesc must have filled that before any
 * record is added. The record readers, the field filling and the point creation are virtual steps
 * that a derived layer can replace one at a time.
 */
#include "cells/CSiteValueLayer.h"

#include "basekit/db/AdoTypes.h"
#include "basekit/geo/GeoMath.h"
#include "basekit/project/CProject.h"
#include "cells/QueryRecordLoad.h"
#include "listenkit/ISubject.h"
#include "molib/geometry/ShapeType.h"
#include "molib/render/CMoGroupRenderer.h"
#include "molib/render/CMoValueMapRenderer.h"
#include "molib/symbols/CMoFont.h"
#include "molib/symbols/CMoSymbol.h"

namespace {

constexpr int kTextSize = 256;
constexpr short kMarkerCharacter = 35;
constexpr short kMarkerSize = 4;
constexpr short kFontMarkerStyle = 4;

}  // namespace

CSiteValueLayer::CSiteValueLayer(CGeopane* view) : CMapLayerBase(view)
{
    m_strValueField.Empty();
    m_strSecondField.Empty();
}

int CSiteValueLayer::BuildTableDesc()
{
    m_tableDesc.RemoveAllItems();
    m_tableDesc.SetSymbolType(moLib::moShapeTypePoint);
    int index = 0;
    // The list order gives the column indices: "SiteName" is 0 and the label column 1.
    for (const char* name : {"SiteName", kLabelField}) {
        CTableDescItem item;
        item.m_nIndex = index++;
        item.m_strName = name;
        item.m_nType = adChar;
        item.m_nDefinedSize = kTextSize;
        m_tableDesc.AddItem(item);
    }
    return TRUE;
}

void CSiteValueLayer::InitData(ISubject* subject)
{
    // Both tests come before BeginReload, so a null subject or an absent map layer starts no
    // reload.
    moLib::CMoMapLayer layer = GetMapLayer();
    if (!subject || layer.IsEmpty())
        return;
    if (!BeginReload())
        return;
    // The loader takes a list of subjects; this layer has just one, and the setting is looked up
    // by the layer's name.
    ISubject* const subjects[] = {subject};
    LoadQueryRecords(layer.GetRecords(), subjects, g_project->GetMapLayerSettingByName(m_strLayerName),
                     [&](moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* record) {
                         AddSiteRecord(records, fields, record);
                     });
    // Comes after the load, so the renderer is set up on a layer that already holds its points.
    InitRender();
}

void CSiteValueLayer::AddSiteRecord(moLib::CMoRecordset& records, moLib::CMoFields& fields, ISubject* record)
{
    // Any failed read or invalid coordinate leaves before AddFeature, so such a record gets no
    // feature at all rather than one without a shape.
    double lon = -255.0;
    double lat = -255.0;
    if (!GetRecordDouble(record, "Longitude", lon) || !GetRecordDouble(record, "Latitude", lat) || !IsValidLont(lon) ||
        !IsValidLati(lat))
        return;
    AddFeature(records, lon, lat, [&] {
        SetSiteFields(fields, m_tableDesc.GetFieldNames(), record);
        CreatePointShape(fields, record, lon, lat);
    });
}

void CSiteValueLayer::SetSiteFields(moLib::CMoFields& fields, const std::vector<CString>& names, ISubject* record)
{
    SetRecordFields(fields, names, record);
}

void CSiteValueLayer::CreatePointShape(moLib::CMoFields& fields, ISubject* record, double lon, double lat)
{
    AddPointShape(fields, record, lon, lat);
}

int CSiteValueLayer::GetRecordDouble(ISubject* record, const CString& name, double& value)
{
    return record->GetFieldValue(name, value);
}

int CSiteValueLayer::GetRecordString(ISubject* record, const CString& name, CString& value)
{
    return record->GetFieldText(name, value);
}

// The base class reads columns through this override and the layer itself through GetRecordDouble.
// Since it forwards to that virtual, a derived class that replaces GetRecordDouble changes both
// paths together; GetFieldText does the same for text.
int CSiteValueLayer::GetFieldDouble(ISubject* subject, const CString& name, double& value)
{
    return GetRecordDouble(subject, name, value);
}

int CSiteValueLayer::GetFieldText(ISubject* subject, const CString& name, CString& value)
{
    return GetRecordString(subject, name, value);
}

void CSiteValueLayer::InitRender()
{
    RenderAsSettingSays();
}

void CSiteValueLayer::RenderByColor()
{
    moLib::CMoGroupRenderer group;
    moLib::CMoValueMapRenderer values;
    if (!MakeColourRenderers(group, values))
        return;
    values.SetSymbolType(values.GetDefaultSymbol().GetSymbolType());
    // With no value entries no point can match a symbol of its own, so each falls back to the
    // default symbol set up below.
    values.SetValueCount(0);
    // The marker is never handed back to the renderer: the settings below take effect because this
    // wrapper refers to the renderer's own default symbol.
    moLib::CMoSymbol marker = values.GetDefaultSymbol();
    moLib::CMoFont font;
    font.SetName("ESRI Geometric Symbols");
    marker.SetSize(kMarkerSize);
    marker.SetFont(font.GetFontDispatch());
    marker.SetCharacterIndex(kMarkerCharacter);
    marker.SetColor(0);
    // The font and character index count only with this style, which draws the marker as a font
    // character.
    marker.SetStyle(kFontMarkerStyle);
    group.Add(values.GetDispatch());
    GetMapLayer().SetRenderer(group.GetDispatch());
}
