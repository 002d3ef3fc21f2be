#pragma once
// A map window over a small hand-made network with its neighbour relations, for the network
// checks: TD-SCDMA and GSM cell layers shown, the check layers of the window found by type, their
// cells read back, and the map's picture looked at around a point.

#include "CellLayerFixture.h"
#include "afx/window/Keyboard.h"
#include "basekit/db/SqliteStatement.h"
#include "basekit/naming/LayerName.h"
#include "basekit/project/CMapLayerSetting.h"
#include "cells/CellRecordFields.h"
#include "checks/CCellCheckLayer.h"
#include "frame/CMapFrame.h"
#include "molib/control/TrackHook.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

class NeighbourChecksFixture : public CellLayerFixture {
protected:
    static constexpr const char* kTdLayer = "地图窗口-Network-Cell";
    static constexpr const char* kGsmLayer = "地图窗口-Network-Cell_GSM";
    static constexpr int kSiteRadius = 300;

    // TD-SCDMA: 101 and 102 list each other, 101 lists 103, 104 has no relation; 103 uses another
    // channel. GSM (LAC 5000): 501 and 502 list each other, 502 lists 503. Sites 2 km apart, every
    // sector facing north.
    void SetUp() override
    {
        CellLayerFixture::SetUp();
        Import(std::string("SiteName,CellName,CI,LAC,UARFCN,CellParameterID") + kPlacement +
                   "T1,T1_1,101,4000,10055,12,1,1,121.47,31.23,0,65\n"
                   "T2,T2_1,102,4000,10055,13,1,1,121.49,31.23,0,65\n"
                   "T3,T3_1,103,4000,10063,14,1,1,121.47,31.25,0,65\n"
                   "T4,T4_1,104,4000,10071,15,1,1,121.51,31.27,0,65\n",
               CellSchema::kCellTable, 1);
        Import(std::string("SiteName,CellName,CI,LAC,BCCH,BSIC,Band") + kPlacement +
                   "G1,G1_1,501,5000,60,7,GSM900,1,1,121.47,31.19,0,65\n"
                   "G2,G2_1,502,5000,62,8,GSM900,1,1,121.49,31.19,0,65\n"
                   "G3,G3_1,503,5000,64,9,GSM900,1,1,121.47,31.17,0,65\n",
               CellSchema::kGsmCellTable, 2);
        Relate(CellSchema::kAdjTable, 21, {{101, 102}, {102, 101}, {101, 103}});
        Relate(CellSchema::kGsmAdjTable, 51, {{501, 502}, {502, 501}, {502, 503}}, 5000);
        ASSERT_NE(Show(kTdLayer, 1), nullptr);
        ASSERT_NE(Show(kGsmLayer, 2), nullptr);
        // Sectors large enough to be clicked without a doubt.
        for (const char* name : {kTdLayer, kGsmLayer})
            ASSERT_TRUE(Manager().SetCellLayerRadius(name, kSiteRadius));
        PutOnTop(kTdLayer);
        view->GetMapPtr()->SetExtent(moLib::CMoRectangle::Make(121.45, 31.15, 121.53, 31.29));
        boxes.clear();
    }
    void TearDown() override
    {
        moLib::SetTrackHook(nullptr);
        CellLayerFixture::TearDown();
    }

    // Relations written to a neighbour table, read by a mapper opened again.
    void Relate(const char* table, int kind, const std::vector<std::pair<int, int>>& relations, int lac = -255)
    {
        {
            const std::unique_ptr<SqliteConnection> db = ProjectDatabase::Open(g_project->GetDatabasePath().str());
            const std::string lacText = lac == -255 ? "NULL" : std::to_string(lac);
            for (const auto& [ci, adjCi] : relations) {
                SqliteStatement insert(*db, std::string("INSERT INTO ") + table +
                                                " (CI, LAC, AdjCI, AdjLAC, RelationKind) VALUES (" +
                                                std::to_string(ci) + ", " + lacText + ", " + std::to_string(adjCi) +
                                                ", " + lacText + ", " + std::to_string(kind) + ")");
                insert.Step();
            }
        }
        CFactory::Instance()->SetProjectPath("");
        CFactory::Instance()->SetProjectPath(g_project->GetPath());
    }

    // Both cell layers visible, the named one on top of the map (the top cell layer).
    void PutOnTop(const CString& top)
    {
        view->GetMapPtr()->GetLayers().MoveToTop(static_cast<short>(Manager().GetMapLayerIndex(top)));
        for (const char* name : {kTdLayer, kGsmLayer})
            g_project->GetMapLayerSettingByName(name)->SetLayerVisibility(1);
        Manager().SaveAllLayerIndexes();
    }

    CMapMgr& Manager() { return view->GetMapMgr(); }
    CMapFrame* Frame() { return dynamic_cast<CMapFrame*>(view->GetParentFrame()); }
    void Command(UINT id) { Frame()->SendMessage(WM_COMMAND, id, 0); }

    static CString CheckLayerName(MapLayerTypeEnum type, const char* suffix = "")
    {
        return ConstructLayerName("地图窗口", "", "", type) + suffix;
    }
    CCellCheckLayer* CheckLayer(MapLayerTypeEnum type, const char* suffix = "")
    {
        return dynamic_cast<CCellCheckLayer*>(Manager().GetCellCheckLayer(CheckLayerName(type, suffix)));
    }

    // (CI, 主/副) of every feature of the layer, in record order.
    static std::vector<std::pair<int, int>> Cells(CMapLayerBase* layer)
    {
        std::vector<std::pair<int, int>> cells;
        moLib::CMoRecordset records = layer->GetMapLayer().GetRecords();
        const moLib::CMoFields fields = records.GetFields();
        for (records.MoveFirst(); !records.GetEOF(); records.MoveNext())
            cells.emplace_back(CellFieldInt(fields.Item(CellFieldName("CI"))),
                               CellFieldInt(fields.Item(CCellCheckLayer::kMainField)));
        return cells;
    }

    // The centre of the cell's sector on the network's cell layer.
    moLib::CMoPoint Centre(int protocol, int ci, int lac = -255)
    {
        const moLib::CMoShape sector = Manager().GetCellLayerByProtocol(protocol)->FindCellShape(ci, lac);
        EXPECT_FALSE(sector.IsEmpty()) << ci;
        return sector.IsEmpty() ? moLib::CMoPoint::Make(0, 0) : sector.GetCenter();
    }
    // The map redrawn, the check layers' lines with it.
    void Redraw()
    {
        view->RefreshTrackingLayer();
        QApplication::processEvents();
    }
    // The pixels of the check layers' blue lines in the 7 x 7 pixels around the midpoint of two
    // cells' sectors.
    int BlueBetween(const moLib::CMoPoint& a, const moLib::CMoPoint& b)
    {
        Redraw();
        const QImage picture = view->GetMapWnd()->GetSafeHwnd()->grab().toImage();
        float px = 0, py = 0;
        view->GetMapPtr()->FromMapPoint(moLib::CMoPoint::Make((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2),
                                        &px, &py);
        int blue = 0;
        for (int y = int(py) - 3; y <= int(py) + 3; ++y)
            for (int x = int(px) - 3; x <= int(px) + 3; ++x)
                blue += picture.pixelColor(x, y) == QColor(0, 0, 255) ? 1 : 0;
        return blue;
    }
    // A left press at the map point, Shift held or not; the drag gesture finds a plain click.
    void ClickAt(const moLib::CMoPoint& at, bool shift = false, short eventShift = 0)
    {
        moLib::SetTrackHook([](moLib::TrackKind) { return moLib::CMoShape(); });
        afx::testing::SetKeyState(VK_SHIFT, shift);
        float px = 0, py = 0;
        view->GetMapPtr()->FromMapPoint(at, &px, &py);
        view->GetMapPtr()->FireMouseDown(1, eventShift, std::lround(px), std::lround(py));
        view->GetMapPtr()->FireMouseUp(1, eventShift, std::lround(px), std::lround(py));
        afx::testing::SetKeyState(VK_SHIFT, false);
    }
};
