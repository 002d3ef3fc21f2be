// The map window's resource tables as the frame, the view and the legend use them.
#include "afx/core/Constants.h"
#include "afx/resources/ResourceImages.h"
#include "afx/resources/ResourceRegistry.h"

#include <gtest/gtest.h>

#include <QImage>

#include <string>
#include <vector>

namespace {

constexpr UINT kSep = afx::ToolbarResource::kSeparator;

struct ToolbarCase {
    UINT id;
    std::vector<UINT> items;
};

const std::vector<ToolbarCase>& Toolbars()
{
    static const std::vector<ToolbarCase> toolbars{
        {3102, {32622, kSep, 32608, 32609, 32610, 32611, 32668, 32623, 32624, 32662, 32663, kSep, 32625,
                32626, kSep, 32612, 32615, 32616, 32617, 32613, kSep,  32618, 32619, 32620, kSep, 32631}},
        {2046, {32669, 32671, 32672, 32673, 32674, kSep, 32675, 32676, 32677}},
        {2054, {32678, 32679, 32680, 32681, 32682, 32683}},
        {2056, {32717, 32718}},
        {2059, {32720, 32721, 32722, 32723, 32724, 32725}},
        {2080,
         {32741, 32726, 32743, 32744, 32727, 32728, kSep, 32735, 32736, 32729, 32730, 32731, 32732, 32734, 32733, kSep,
          32740, 32742}},
        {2084, {33153, 33154, 33155, 33156}},
        {2120, {33300, 33301, 33302, 33303, 33304, 33305, 33306, 33307}},
    };
    return toolbars;
}

bool HasOpaquePixel(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

std::vector<UINT> ItemIds(const afx::MenuItem& popup)
{
    std::vector<UINT> ids;
    for (const afx::MenuItem& item : popup.items)
        ids.push_back(item.separator ? 0 : item.id);
    return ids;
}

TEST(ResourceTablesTest, EveryTableLoads)
{
    ASSERT_NE(afx::ModuleByName("geopane_test_res"), nullptr);
    EXPECT_EQ(afx::ResourceLoadErrors(), std::vector<std::string>{});
}

TEST(ResourceTablesTest, ToolbarsHoldTheirButtonsInOrderWithAnImageEach)
{
    for (const ToolbarCase& expected : Toolbars()) {
        SCOPED_TRACE(expected.id);
        const afx::ToolbarResource* toolbar = afx::FindToolbar(expected.id);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->items, expected.items);
        EXPECT_EQ(toolbar->buttonWidth, 16);
        EXPECT_EQ(toolbar->buttonHeight, 16);
        const QImage strip = afx::LoadBitmapResource(toolbar->bitmapId);
        ASSERT_FALSE(strip.isNull());
        EXPECT_GE(strip.width(), toolbar->ButtonCount() * toolbar->buttonWidth);
        for (int button = 0; button < toolbar->ButtonCount(); ++button)
            EXPECT_TRUE(HasOpaquePixel(afx::ToolbarButtonImage(*toolbar, button))) << "button " << button;
    }
}

TEST(ResourceTablesTest, EveryToolbarButtonHasAPromptAndATooltip)
{
    for (const ToolbarCase& toolbar : Toolbars()) {
        for (UINT id : toolbar.items) {
            if (id == kSep)
                continue;
            SCOPED_TRACE(id);
            const std::string* text = afx::FindStringResource(id);
            ASSERT_NE(text, nullptr);
            const afx::CommandStrings strings = afx::SplitCommandString(*text);
            EXPECT_FALSE(strings.prompt.empty());
            EXPECT_FALSE(strings.tooltip.empty());
        }
    }
}

TEST(ResourceTablesTest, StatusBarAndCommandTextsAreTheSystemsOwn)
{
    const std::vector<std::pair<UINT, std::string>> texts{
        {3106, "经度:         纬度:"},      {3108, " "},
        {32626, "显示/隐藏图例窗口\n图例"}, {33156, "显示部分小区覆盖区域\n显示部分小区覆盖区域(按住Shift键可框选)"},
        {40000, "小区查找\n小区查找"},      {32690, "标准工具栏"},
    };
    for (const auto& [id, text] : texts) {
        const std::string* found = afx::FindStringResource(id);
        ASSERT_NE(found, nullptr) << id;
        EXPECT_EQ(*found, text) << id;
    }
}

TEST(ResourceTablesTest, Menu3120HasItsEightPopups)
{
    const afx::MenuResource* menu = afx::FindMenu(3120);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 8u);
    const std::vector<std::pair<std::string, UINT>> popups{
        {"IE图例右键菜单", 32638}, {"Event图例右键菜单", 32638}, {"BS图例右键菜单", 32638}, {"叶子结点右键菜单", 32637},
        {"地图右键菜单", 0},       {"工具栏选择菜单", 32690},    {"NodeB右键菜单", 32638},  {"路段图例右键菜单", 32638},
    };
    for (std::size_t position = 0; position < popups.size(); ++position) {
        SCOPED_TRACE(position);
        const afx::MenuItem* popup = menu->Popup(position);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->text, popups[position].first);
        ASSERT_FALSE(popup->items.empty());
        EXPECT_EQ(popup->items.front().id, popups[position].second);
    }

    const afx::MenuItem* toolbarMenu = menu->Popup(5);
    EXPECT_EQ(ItemIds(*toolbarMenu), (std::vector<UINT>{32690, 32691, 33160, 32707}));
    EXPECT_EQ(toolbarMenu->items[1].text, "地理化覆盖分析");

    const afx::MenuItem* renderBy = &menu->Popup(0)->items[5];
    ASSERT_TRUE(renderBy->popup);
    EXPECT_EQ(ItemIds(*renderBy), (std::vector<UINT>{32633, 32634}));
}

// The view finds the map menu's submenus by their first item and trims the tool
// submenu by position in scene 1, so those positions are part of the contract.
TEST(ResourceTablesTest, MapContextMenuKeepsThePositionsTheViewRelyOn)
{
    const afx::MenuItem* map = afx::FindMenu(3120)->Popup(4);
    ASSERT_NE(map, nullptr);
    const afx::MenuItem& tools = map->items.front();
    ASSERT_TRUE(tools.popup);
    const std::vector<UINT> ids = ItemIds(tools);
    ASSERT_EQ(ids.size(), 12u);
    EXPECT_EQ(ids.front(), 32608u);
    EXPECT_EQ((std::vector<UINT>(ids.begin() + 5, ids.end())),
              (std::vector<UINT>{32619, 32620, 0, 32612, 32627, 0, 40000}));

    std::vector<UINT> submenuHeads;
    std::vector<UINT> commands;
    for (const afx::MenuItem& item : map->items) {
        if (item.popup)
            submenuHeads.push_back(item.items.front().id);
        else if (!item.separator)
            commands.push_back(item.id);
    }
    EXPECT_EQ(submenuHeads, (std::vector<UINT>{32608, 32644, 32640}));
    EXPECT_EQ(commands, (std::vector<UINT>{32662, 32663, 32665, 32666, 32667}));
}

TEST(ResourceTablesTest, AcceleratorCtrlFOpensTheCellSearch)
{
    const afx::AcceleratorTable* table = afx::FindAccelerators(1007);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->entries.size(), 1u);
    const afx::AcceleratorEntry& entry = table->entries.front();
    EXPECT_EQ(entry.key, 'F');
    EXPECT_TRUE(entry.virtualKey);
    EXPECT_EQ(entry.modifiers, afx::kAccelControl);
    EXPECT_EQ(entry.command, 40000u);
}

TEST(ResourceTablesTest, MapViewFormHoldsTheMapControl)
{
    const afx::DialogTemplate* form = afx::FindDialogTemplate(3100);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->caption, "");
    EXPECT_TRUE(form->style & WS_CHILD);
    ASSERT_EQ(form->controls.size(), 1u);
    const afx::DialogControl* control = form->FindControl(3101);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->kind, afx::ControlKind::Custom);
    EXPECT_EQ(control->className, "MapControl");
}

TEST(ResourceTablesTest, CentreCursorHasItsHotSpotInsideTheImage)
{
    const afx::ImageResource* cursor = afx::FindCursor(2051);
    ASSERT_NE(cursor, nullptr);
    const QImage image =
        QImage::fromData(reinterpret_cast<const uchar*>(cursor->bytes.data()), static_cast<int>(cursor->bytes.size()));
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.rect().contains(cursor->hotSpotX, cursor->hotSpotY));
    EXPECT_GT(qAlpha(image.pixel(cursor->hotSpotX, cursor->hotSpotY)), 0);
}

}  // namespace
