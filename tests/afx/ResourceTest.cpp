// Resource tables: the example module embedded into this test binary
// (tests/afx/CMakeLists.txt), the parser's refusals, the resource chain and
// the guard that switches it.
#include "afx/core/CString.h"
#include "afx/resources/CResourceHandle.h"
#include "afx/resources/ResourceImages.h"
#include "afx/resources/ResourceParser.h"
#include "afx/resources/ResourceRegistry.h"

#include <gtest/gtest.h>

#include <array>

#include <dlfcn.h>

using namespace afx;

namespace {

// Expected styles are written as numbers, so the checks do not rest on the style names the parser
// resolves. This one joins the child bit 0x40000000 and the visible bit 0x10000000, which the
// controls below carry together.
constexpr DWORD WS_CHILD_VISIBLE = 0x50000000;
constexpr DWORD WS_TABSTOP_ = 0x00010000;
constexpr DWORD WS_BORDER_ = 0x00800000;
constexpr DWORD WS_VSCROLL_ = 0x00200000;

// Finds the module by name and not through the current resource handle, so it yields the same
// tables while a test has another module selected.
const ResourceModule& ExampleModule()
{
    const ResourceModule* module = ModuleFromHandle(ModuleByName("example"));
    EXPECT_NE(module, nullptr);
    return *module;
}

TEST(ResourceTest, ExampleModuleRegistersWithoutErrors)
{
    // The streamed part is evaluated only when the expectation fails, so front() is not reached on
    // an empty list.
    EXPECT_TRUE(ExampleModule().Errors().empty()) << ExampleModule().Errors().front();
    EXPECT_TRUE(ResourceLoadErrors().empty());
    EXPECT_EQ(AfxGetInstanceHandle(), ModuleByName("example"));
    EXPECT_EQ(ThisBinaryResourceModule(), ModuleByName("example"));
}

TEST(ResourceTest, ExampleDialogKeepsControlsCaptionsAndStyles)
{
    // at() throws for a missing id, which fails the test, where operator[] could not be used on
    // const tables.
    const DialogTemplate& dialog = ExampleModule().Tables().dialogs.at(9100);
    EXPECT_EQ(dialog.caption, "图层偏移设置");
    EXPECT_EQ(dialog.style, 0x40u | 0x80u | 0x80000000u | 0x00C00000u | 0x00080000u);
    EXPECT_EQ(dialog.fontPointSize, 9);
    EXPECT_EQ(dialog.fontFace, "宋体");
    EXPECT_EQ(dialog.rect.cx, 220);
    // Fatal, because the entries below are taken by index.
    ASSERT_EQ(dialog.controls.size(), 17u);

    // Static controls are reached by position: they share one id, so a lookup by id could not tell
    // them apart.
    const DialogControl& group = dialog.controls[0];
    EXPECT_EQ(group.kind, ControlKind::GroupBox);
    EXPECT_EQ(group.id, IDC_STATIC);
    EXPECT_EQ(group.text, "偏移量 (单位：米)");
    EXPECT_EQ(dialog.controls[1].id, IDC_STATIC);  // IDC_STATIC may repeat

    const DialogControl* edit = dialog.FindControl(9155);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->kind, ControlKind::Edit);
    EXPECT_EQ(edit->rect.x, 60);
    EXPECT_EQ(edit->rect.y, 18);
    EXPECT_EQ(edit->rect.cx, 60);
    EXPECT_EQ(edit->rect.cy, 12);
    EXPECT_EQ(edit->style, WS_CHILD_VISIBLE | WS_TABSTOP_ | WS_BORDER_ | 0x80u);

    EXPECT_EQ(dialog.FindControl(9145)->style, WS_CHILD_VISIBLE | WS_TABSTOP_ | WS_VSCROLL_ | 0x3u);
    // Blanks around '|' are allowed.
    EXPECT_EQ(dialog.FindControl(9146)->style, WS_CHILD_VISIBLE | WS_TABSTOP_ | WS_BORDER_ | 0x1u | 0x2u | WS_VSCROLL_);
    EXPECT_EQ(dialog.FindControl(1)->kind, ControlKind::DefPushButton);
    // Only the low four bits are compared, so the other style bits of the button play no part in
    // this check.
    EXPECT_EQ(dialog.FindControl(1)->style & 0xFu, 0x1u);
    EXPECT_EQ(dialog.FindControl(9159)->text, "偏移工具>>");
    EXPECT_EQ(dialog.FindControl(9159)->style & 0x10000000u, 0u) << "~WS_VISIBLE removes the implied bit";
    EXPECT_EQ(dialog.FindControl(9170)->imageId, 9230u);
    EXPECT_EQ(dialog.FindControl(9163)->kind, ControlKind::RadioButton);
    EXPECT_EQ(dialog.FindControl(9162)->kind, ControlKind::ThreeState);

    const DialogTemplate& second = ExampleModule().Tables().dialogs.at(9128);
    EXPECT_EQ(second.FindControl(9150)->kind, ControlKind::ReportList);
    EXPECT_EQ(second.FindControl(9150)->exStyle, 0x200u);
    EXPECT_EQ(second.FindControl(9166)->kind, ControlKind::Custom);
    EXPECT_EQ(second.FindControl(9166)->className, "MapControl");
    EXPECT_EQ(second.FindControl(9165)->kind, ControlKind::DateTime);
}

TEST(ResourceTest, ExampleStringsMenusAcceleratorsAndToolbar)
{
    const ResourceTables& tables = ExampleModule().Tables();
    EXPECT_EQ(tables.strings.at(9700), "带 \"引号\" 与 \\ 反斜杠\t制表");
    // One string resource holds both the prompt and the tooltip of a command. A string with no
    // second part, like the one checked last, gives an empty tooltip.
    CommandStrings legend = SplitCommandString(tables.strings.at(9626));
    EXPECT_EQ(legend.prompt, "显示/隐藏图例窗口");
    EXPECT_EQ(legend.tooltip, "图例");
    EXPECT_EQ(SplitCommandString("经度:").tooltip, "");

    const MenuResource& menu = tables.menus.at(9120);
    // Popup counts from zero and gives null past the end: this menu has popups 0 and 1, so 2 finds
    // nothing.
    ASSERT_NE(menu.Popup(1), nullptr);
    EXPECT_EQ(menu.Popup(2), nullptr);
    EXPECT_EQ(menu.Popup(1)->text, "工具栏选择菜单");
    const MenuItem& nested = menu.Popup(1)->items.at(1);
    EXPECT_TRUE(nested.popup);
    EXPECT_EQ(nested.items.at(1).id, 9760u);
    const std::vector<MenuItem>& map = menu.Popup(0)->items;
    ASSERT_EQ(map.size(), 4u);
    // The text keeps its ampersand and the tab before the shortcut, so whoever shows the menu has
    // to interpret them.
    EXPECT_EQ(map[0].text, "打开地图(&O)...\tCtrl+O");
    EXPECT_TRUE(map[1].separator);
    EXPECT_TRUE(map[2].checked);
    EXPECT_TRUE(map[3].grayed);

    const std::vector<AcceleratorEntry>& keys = tables.accelerators.at(9007).entries;
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[0].key, 'O');
    EXPECT_TRUE(keys[0].virtualKey);
    EXPECT_EQ(keys[0].modifiers, kAccelControl);
    EXPECT_EQ(keys[1].key, 0x74);  // VK_F5
    EXPECT_EQ(keys[2].modifiers, kAccelShift | kAccelAlt);
    // A character key keeps its case and is not marked virtual, unlike 'O' in the first entry,
    // which is a virtual key with a modifier.
    EXPECT_EQ(keys[3].key, 'a');
    EXPECT_FALSE(keys[3].virtualKey);

    const ToolbarResource& toolbar = tables.toolbars.at(9102);
    // A zero in the list is a separator. Six items with two zeros leave the four buttons that
    // ButtonCount reports.
    EXPECT_EQ(toolbar.items, (std::vector<UINT>{9622, 0, 9608, 9609, 0, 9626}));
    EXPECT_EQ(toolbar.ButtonCount(), 4);
    // The index counts button pictures and skips separators, so 0 to 3 are valid here and 4, one
    // past the last, gives a null image.
    QImage third = ToolbarButtonImage(toolbar, 2);
    ASSERT_EQ(third.size(), QSize(16, 16));
    EXPECT_EQ(third.pixelColor(8, 8), QColor(40, 80, 220));
    EXPECT_TRUE(ToolbarButtonImage(toolbar, 4).isNull());

    // The hot spot is checked twice: as parsed into the table, and as carried over into the cursor
    // built from it.
    EXPECT_EQ(FindCursor(9001)->hotSpotX, 7);
    EXPECT_EQ(LoadCursorResource(9001).hotSpot(), QPoint(7, 7));
    EXPECT_FALSE(LoadIconResource(9230).isNull());
}

// One broken input and the single complaint it must cause, compared as whole text including the
// file name and line number.
struct MalformedCase {
    const char* text;
    const char* error;
};

// Every case is followed by a good table, which must survive the refusal.
TEST(ResourceTest, MalformedTablesAreRefusedWithFileAndLine)
{
    const std::array<MalformedCase, 14> cases{{
        {"dialog 1 \"a\" 0 0 10 10\n  button 5 \"x\" 0 0 1 1\nend\n", "t.res:2: unknown control kind \"button\""},
        {"dialog 1 \"a\" 0 0 10 10\nend\ndialog 1 \"b\" 0 0 10 10\n  ltext -1 \"\" 0 0 1 1\nend\n",
         "t.res:3: duplicate dialog id 1"},
        {"dialog 1 \"a\" 0 0 10 10\n  edit 5 \"\" 0 0 1 1\n  edit 5 \"\" 0 0 1 1\nend\n",
         "t.res:3: duplicate control id 5 in dialog 1"},
        {"dialog 1 \"a\" 0 0 10 10\n  ltext -1 \"abc 0 0 1 1\nend\n", "t.res:2: unterminated string"},
        {"dialog 1 \"a\" 0 0 10 10\n  edit 5 \"\" 0 0 1 1 style ES_AUTOHSCROLL|WS_NOPE\nend\n",
         "t.res:2: unknown style name \"WS_NOPE\""},
        {"dialog 1 \"a\" 0 0 10 10\n  ltext -1 \"\" 0 0 1 1\n", "t.res:1: dialog 1 has no \"end\""},
        {"menu 3\n  popup \"p\"\n    item 5 \"x\"\nend\n", "t.res:1: menu 3 has no \"end\""},
        {"dialog 1 \"a\" 0 0 10\nend\n", "t.res:1: missing height"},
        {"dialgo 1 \"a\" 0 0 10 10\n  ltext -1 \"\" 0 0 1 1\nend\n", "t.res:1: unknown table kind \"dialgo\""},
        {"menu 3\n  popup \"p\"\n    popup \"q\" bold\n      item 5 \"x\"\n    end\n  end\nend\n",
         "t.res:3: unexpected \"bold\""},
        {"strings\n  7 \"a\\q\"\nend\n", "t.res:2: unknown escape \\q"},
        {"dialog 1 \"a\" 0 0 10 10\n  custom 5 \"\" 0 0 1 1\nend\n", "t.res:2: custom control 5 has no class"},
        {"toolbar 4\n  button 0\nend\n", "t.res:2: command id 0 is out of range"},
        {"accelerators 6\n  \"ab\" 5\nend\n", "t.res:2: key \"ab\" is not one ASCII character"},
    }};
    for (const MalformedCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The good table goes after the broken one, so the line numbers in the expected errors
        // stay as written. It also shows that parsing resumes at the next table, even when the
        // broken one never reached its "end".
        std::string text = std::string(c.text) + "strings\n  42 \"kept\"\nend\n";
        ResourceTables tables;
        std::vector<std::string> errors;
        ParseResourceText(text, "t.res", tables, errors);
        // Comparing the whole list demands exactly one error: the skipped rest of a refused table,
        // such as the body after "dialgo", must not add complaints of its own.
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        // Only string 42 may be there, so string 7 with the unknown escape must be gone.
        EXPECT_EQ(tables.strings.size(), 1u);
        // Dialog 1 may exist only in the duplicate case, where the first definition stays. That
        // one has no controls and the refused second has one, so a control here would mean that
        // refused content got in. The contains() check comes first because at() throws on a
        // missing id.
        EXPECT_FALSE(tables.dialogs.contains(1) && tables.dialogs.at(1).controls.size() > 0);
        EXPECT_TRUE(tables.menus.empty());
        EXPECT_TRUE(tables.toolbars.empty());
        EXPECT_TRUE(tables.accelerators.empty());
    }
}

TEST(ResourceTest, BadStringIsRefusedAloneAndDuplicatesAcrossFilesAreCaught)
{
    ResourceTables tables;
    std::vector<std::string> errors;
    // In a string table a bad line costs only itself, whereas a bad control costs its whole
    // dialog: strings 1 and 3 survive around the unterminated 2. Both calls fill the same tables,
    // which is how the second file's 3 is caught as a duplicate and "three" stays.
    ParseResourceText("strings\n  1 \"one\"\n  2 \"open\n  3 \"three\"\nend\n", "a.res", tables, errors);
    ParseResourceText("strings\n  3 \"again\"\nend\n", "b.res", tables, errors);
    EXPECT_EQ(errors, (std::vector<std::string>{"a.res:3: unterminated string", "b.res:2: duplicate string id 3"}));
    EXPECT_EQ(tables.strings.size(), 2u);
    EXPECT_EQ(tables.strings.at(3), "three");
}

TEST(ResourceTest, ImageFilesAreResolvedBesideTheTable)
{
    // Stands in for the module's embedded files and knows a single path. The parser must ask for
    // it in resolved form: "../images/a.png" seen from "src/res/t.res" becomes "src/images/a.png".
    ResourceFileLookup files = [](std::string_view path) -> std::optional<std::string_view> {
        if (path == "src/images/a.png")
            return "PNGBYTES";
        return std::nullopt;
    };
    ResourceTables tables;
    std::vector<std::string> errors;
    ParseResourceText("bitmap 1 \"../images/a.png\"\nicon 2 \"b.png\"\n", "src/res/t.res", tables, errors, files);
    EXPECT_EQ(tables.bitmaps.at(1).bytes, "PNGBYTES");
    // An icon without its file is left out of the tables, and the error names the resolved path,
    // not the one written in the table.
    EXPECT_FALSE(tables.icons.contains(2));
    EXPECT_EQ(errors, std::vector<std::string>{
                          "src/res/t.res:2: image file \"src/res/b.png\" is not among the module's files"});
}

// A second module, as a plug-in would register when it loads.
class SecondModuleTest : public ::testing::Test {
protected:
    static constexpr char kTable[] = "dialog 9100 \"第二\" 0 0 10 10\nend\n"
                                     "strings\n  9608 \"第二选择\"\n  9999 \"only here\"\nend\n"
                                     "dialog 77 \"bad\" 0 0 10 10\n  knob 1 \"\" 0 0 1 1\nend\n";
    // The size leaves out the terminating zero, so that the parser sees only the text. Table and
    // file list are static and so outlive every registration the tests make.
    static inline const EmbeddedFile kFiles[] = {
        {"second/t.res", reinterpret_cast<const unsigned char*>(kTable), sizeof(kTable) - 1}};

    void SetUp() override { m_module = RegisterResourceModule("second", kFiles, false); }
    void TearDown() override
    {
        // The handle is reset before the module goes, so the current handle does not name an
        // unregistered module. It also gives the next test the default, the example module, to
        // start from.
        AfxSetResourceHandle(nullptr);
        UnregisterResourceModule(m_module);
    }

    HINSTANCE m_module = nullptr;
};

TEST_F(SecondModuleTest, LookupsPreferTheCurrentModuleAndFallBackToTheOthers)
{
    // Registering a module does not select it: the example stays current and its dialog 9100 wins,
    // yet string 9999 is already found in the second module.
    HINSTANCE example = ModuleByName("example");
    EXPECT_EQ(ModuleByName("second"), m_module);
    EXPECT_EQ(AfxGetResourceHandle(), example);
    EXPECT_EQ(FindDialogTemplate(9100)->caption, "图层偏移设置");
    EXPECT_EQ(*FindStringResource(9999), "only here");

    AfxSetResourceHandle(m_module);
    EXPECT_EQ(FindDialogTemplate(9100)->caption, "第二");
    EXPECT_EQ(*FindStringResource(9608), "第二选择");
    // Comparing addresses shows that the fallback hands out the example module's own table entry
    // and not a copy.
    EXPECT_EQ(FindMenu(9120), &ExampleModule().Tables().menus.at(9120));
    EXPECT_NE(FindToolbar(9102), nullptr);
    EXPECT_NE(FindAccelerators(9007), nullptr);
    EXPECT_NE(FindBitmap(9103), nullptr);
    EXPECT_NE(FindIcon(9230), nullptr);
    // A refused dialog is absent from every module, so the lookup ends in null just as for an id
    // that was never defined.
    EXPECT_EQ(FindDialogTemplate(77), nullptr);
    EXPECT_EQ(FindStringResource(12345), nullptr);
}

TEST_F(SecondModuleTest, RefusedTablesReachTheLoadErrorsUntilTheModuleUnloads)
{
    EXPECT_EQ(ResourceLoadErrors(), std::vector<std::string>{"second/t.res:8: unknown control kind \"knob\""});
    // A second registration under a taken name still returns a handle, which has to be
    // unregistered too. The conflict is its last error, because parsing the same files has already
    // reported the knob.
    HINSTANCE twin = RegisterResourceModule("second", kFiles, false);
    EXPECT_EQ(ModuleFromHandle(twin)->Errors().back(), "second: a resource module of this name is already loaded");
    UnregisterResourceModule(twin);
    UnregisterResourceModule(m_module);
    // The test has unregistered the module itself, so TearDown must not be given the old handle
    // again.
    m_module = nullptr;
    EXPECT_TRUE(ResourceLoadErrors().empty());
    EXPECT_EQ(ModuleByName("second"), nullptr);
}

TEST_F(SecondModuleTest, ResourceHandleGuardsRestoreThePreviousModule)
{
    HINSTANCE example = ModuleByName("example");
    {
        // The guards nest: each selects a module for its scope and on leaving puts back the one it
        // found. After the inner scope that is the second module, not the application's default.
        CResourceHandle outer(m_module);
        EXPECT_EQ(AfxGetResourceHandle(), m_module);
        {
            CResourceHandle inner;  // this binary's own module
            EXPECT_EQ(AfxGetResourceHandle(), example);
            EXPECT_EQ(FindDialogTemplate(9100)->caption, "图层偏移设置");
        }
        EXPECT_EQ(AfxGetResourceHandle(), m_module);
    }
    EXPECT_EQ(AfxGetResourceHandle(), example);
}

TEST_F(SecondModuleTest, LoadStringReadsThroughTheChain)
{
    CString text;
    // The example module is current here, so this string comes from the fallback; after the switch
    // below, 9608 is read from the selected module itself.
    EXPECT_TRUE(text.LoadString(9999));
    EXPECT_EQ(text, "only here");
    AfxSetResourceHandle(m_module);
    EXPECT_TRUE(text.LoadString(9608));
    EXPECT_EQ(text, "第二选择");
    EXPECT_FALSE(text.LoadString(12345));
}

TEST(ResourceTest, PluginCarriesItsOwnModuleWhileLoaded)
{
    // RTLD_LOCAL keeps the plug-in's symbols out of the lookup for other libraries; dlsym still
    // finds them through the handle. Loading alone registers the plug-in's module, as no call is
    // made before it is looked up by name.
    void* plugin = dlopen(AFX_TEST_PLUGIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(plugin, nullptr) << dlerror();
    HINSTANCE example = ModuleByName("example");
    EXPECT_NE(ModuleByName("test_plugin"), nullptr);
    // Loading a plug-in must not change which module counts as the application's.
    EXPECT_EQ(AfxGetInstanceHandle(), example);

    using CaptionFunction = const char* (*)(UINT);
    // The function is exported with C linkage, so its plain name can be looked up. The cast is
    // unchecked: the alias above must match the plug-in's signature.
    auto caption = reinterpret_cast<CaptionFunction>(dlsym(plugin, "ResourcePluginDialogCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption(9100), "插件对话框");  // its guard selects its own module
    EXPECT_STREQ(caption(9128), "分段设置");  // and falls back to the application's
    // The guard lives only inside the plug-in's function, so after each call the example module is
    // current again and its own dialog 9100 is found.
    EXPECT_EQ(AfxGetResourceHandle(), example);
    EXPECT_EQ(FindDialogTemplate(9100)->caption, "图层偏移设置");

    // Unloading also takes the module out of the registry. The function pointer and the captions
    // it returned belong to the plug-in, so they must not be used past this point.
    dlclose(plugin);
    EXPECT_EQ(ModuleByName("test_plugin"), nullptr);
}

}  // namespace
