/*
 * Parses the text of resource tables into ResourceTables and collects errors instead of stopping
 * at the first. ReadAll takes one statement at a time and ReadTable hands it to the reader of its
 * kind; readers of tables with a body pull further lines through ReadBody. A syntax error travels
 * as an exception up to ReadAll, which reports it, skips what is left of the table and goes on
 * with the next. That recovery depends on m_depth, m_unterminated and m_pending, which ReadBody
 * sets before an error leaves it.
 */
#include "afx/resources/ResourceParser.h"

#include "afx/resources/ResourceEntries.h"
#include "afx/resources/ResourceStatement.h"

#include <set>
#include <utility>

namespace afx {
namespace {

// These words also serve as recovery points: one at the start of a line begins a new table even if
// the one before lacks its "end". A new table kind must be added here as well as in ReadTable.
constexpr std::string_view kTableKeywords[] = {"dialog",  "strings", "menu", "accelerators",
                                               "toolbar", "bitmap",  "icon", "cursor"};

bool IsTableKeyword(std::string_view word)
{
    for (std::string_view keyword : kTableKeywords)
        if (keyword == word)
            return true;
    return false;
}

// Keywords whose statement is followed by lines up to an "end".
bool OpensBlock(std::string_view word)
{
    // Bitmap, icon and cursor are missing because they take a single line. "popup" is here though
    // it is no table, since it nests inside a menu and has its own "end".
    return word == "dialog" || word == "strings" || word == "menu" || word == "accelerators" || word == "toolbar" ||
           word == "popup";
}

std::string JoinRelative(std::string_view tableFile, std::string_view name)
{
    // Keeps the directory with its slash. Without a slash rfind gives npos, and npos + 1 wraps to
    // 0, which leaves an empty path.
    std::string path(tableFile.substr(0, tableFile.rfind('/') + 1));
    // Each "../" removes one directory: res/app.txt with ../img/a.png goes from "res/" to "" and
    // gives img/a.png. Once the path is empty, any further "../" stays in the name.
    while (name.starts_with("../") && !path.empty()) {
        path.pop_back();
        path.resize(path.rfind('/') + 1);
        name.remove_prefix(3);
    }
    return path + std::string(name);
}

// Reads one text from start to end; its position only moves forward, so an object serves for a
// single ReadAll.
class TableReader {
public:
    TableReader(std::string_view text, std::string_view fileName, ResourceTables& tables,
                std::vector<std::string>& errors, const ResourceFileLookup& files)
        : m_text(text), m_fileName(fileName), m_tables(tables), m_errors(errors), m_files(files)
    {}

    void ReadAll()
    {
        while (std::optional<ResourceStatement> statement = NextStatement()) {
            try {
                ReadTable(*statement);
            }
            catch (const ResourceSyntaxError& error) {
                Report(error);
                SkipRestOfTable(*statement, error);
            }
            // An exception leaves both values as they were at the error. They are cleared only
            // here, after SkipRestOfTable has used them.
            m_depth = 0;
            m_unterminated = false;
        }
    }

private:
    void Report(const ResourceSyntaxError& error)
    {
        m_errors.push_back(std::string(m_fileName) + ":" + std::to_string(error.line) + ": " + error.message);
    }

    // The next line with tokens (or a lexing error); nullopt at the end of the text.
    std::optional<ResourceStatement> NextStatement()
    {
        // A statement that was put back comes out before more text is read, and the exchange
        // empties the slot so that it comes out once.
        if (m_pending)
            return std::exchange(m_pending, std::nullopt);
        while (m_pos < m_text.size()) {
            std::size_t end = m_text.find('\n', m_pos);
            if (end == std::string_view::npos)
                end = m_text.size();
            std::string_view line = m_text.substr(m_pos, end - m_pos);
            // For a last line without a newline this lands one past the end of the text, which
            // also ends the loop.
            m_pos = end + 1;
            ++m_lineNumber;
            ResourceLine lexed = TokenizeResourceLine(line);
            // Blank and comment lines are passed over but have been counted, so the numbers in
            // messages match the file.
            if (!lexed.tokens.empty() || !lexed.error.empty())
                return ResourceStatement(std::move(lexed), m_lineNumber);
        }
        return std::nullopt;
    }

    // Calls readLine for each statement up to the "end" that closes the block
    // opened by opening.
    template <class ReadLine>
    void ReadBody(const ResourceStatement& opening, std::string_view what, ReadLine&& readLine)
    {
        // Lowered again only at a proper "end". When readLine throws, the count therefore still
        // tells how many blocks are open.
        ++m_depth;
        while (true) {
            std::optional<ResourceStatement> statement = NextStatement();
            // The text ran out or a new table began, so the "end" is missing. The statement is put
            // back so that the new table isn't lost, and the error is raised on the opening
            // statement, where the block began.
            if (!statement || IsTableKeyword(statement->Keyword())) {
                m_pending = std::move(statement);
                m_unterminated = true;
                opening.Fail(std::string(what) + " has no \"end\"");
            }
            if (statement->Keyword() == "end") {
                // Lowered before the check for extra words. If that check fails, the block already
                // counts as closed and the recovery won't look for a second "end".
                --m_depth;
                statement->Word("end");
                statement->ExpectEnd();
                return;
            }
            readLine(*statement);
        }
    }

    // After an error, passes over the lines of the refused table up to its
    // "end"; after an unknown table keyword, up to the next table.
    void SkipRestOfTable(const ResourceStatement& opening, const ResourceSyntaxError& error)
    {
        // ReadBody has already stopped at the next table or at the end of the text, so nothing is
        // left to skip.
        if (m_unterminated)
            return;
        bool knownTable = IsTableKeyword(opening.Keyword());
        int depth = m_depth + (OpensBlock(error.keyword) ? 1 : 0);
        // With an unknown table kind there is no telling whether it has a body, so the depth is
        // ignored and only a table keyword or the end of the text stops the loop.
        while (!knownTable || depth > 0) {
            std::optional<ResourceStatement> statement = NextStatement();
            if (!statement)
                return;
            // Stops the skipping at any depth, so a missing "end" costs no more than the table it
            // belongs to.
            if (IsTableKeyword(statement->Keyword())) {
                m_pending = std::move(statement);
                return;
            }
            if (statement->Keyword() == "end")
                --depth;
            else if (OpensBlock(statement->Keyword()))
                ++depth;
        }
    }

    void ReadTable(ResourceStatement& statement)
    {
        // Takes the keyword off the statement, so each reader starts at the id.
        std::string keyword = statement.Word("table keyword");
        if (keyword == "dialog")
            ReadDialog(statement);
        else if (keyword == "strings")
            ReadStrings(statement);
        else if (keyword == "menu")
            ReadMenu(statement);
        else if (keyword == "accelerators")
            ReadAccelerators(statement);
        else if (keyword == "toolbar")
            ReadToolbar(statement);
        else if (keyword == "bitmap")
            ReadImage(statement, m_tables.bitmaps, keyword);
        else if (keyword == "icon")
            ReadImage(statement, m_tables.icons, keyword);
        else if (keyword == "cursor")
            ReadImage(statement, m_tables.cursors, keyword);
        else
            statement.Fail("unknown table kind " + Quoted(keyword));
    }

    template <class Map>
    static UINT NewId(ResourceStatement& statement, const Map& map, std::string_view kind)
    {
        // Only checks the id and does not reserve it. The callers add their entry once it has been
        // read completely, so a refused table leaves its id free for a later one.
        UINT id = statement.Id(std::string(kind) + " id");
        if (map.contains(id))
            statement.Fail("duplicate " + std::string(kind) + " id " + std::to_string(id));
        return id;
    }

    void ReadDialog(ResourceStatement& statement)
    {
        // Built up locally and stored in m_tables after the body has ended well, so a dialog with
        // a bad line is left out as a whole.
        DialogTemplate dialog;
        dialog.id = NewId(statement, m_tables.dialogs, "dialog");
        dialog.caption = statement.Text("caption");
        dialog.rect = statement.Rect();
        while (!statement.AtEnd()) {
            std::string option = statement.Word("option");
            if (option == "style")
                dialog.style = statement.Style().Apply(0);
            else if (option == "exstyle")
                dialog.exStyle = statement.Style().Apply(0);
            else if (option == "font") {
                dialog.fontPointSize = static_cast<int>(statement.Integer("font size", 1, 72));
                dialog.fontFace = statement.Text("font face");
            }
            else
                statement.Fail("unexpected " + Quoted(option));
        }
        // Ids must be unique within this dialog only. IDC_STATIC is exempt and may repeat.
        std::set<int> ids;
        ReadBody(statement, "dialog " + std::to_string(dialog.id), [&](ResourceStatement& line) {
            DialogControl control = ReadDialogControl(line);
            if (control.id != IDC_STATIC && !ids.insert(control.id).second)
                line.Fail("duplicate control id " + std::to_string(control.id) + " in dialog " +
                          std::to_string(dialog.id));
            dialog.controls.push_back(std::move(control));
        });
        m_tables.dialogs.emplace(dialog.id, std::move(dialog));
    }

    // Each string stands alone: a bad one is refused, the others are kept.
    void ReadStrings(ResourceStatement& statement)
    {
        statement.ExpectEnd();
        ReadBody(statement, "strings", [&](ResourceStatement& line) {
            // Catching inside the callback lets ReadBody carry on with the next line. A missing
            // "end" is raised outside this try and reaches ReadAll, but the strings added by then
            // stay.
            try {
                UINT id = NewId(line, m_tables.strings, "string");
                std::string text = line.Text("string text");
                line.ExpectEnd();
                m_tables.strings.emplace(id, std::move(text));
            }
            catch (const ResourceSyntaxError& error) {
                Report(error);
            }
        });
    }

    void ReadMenu(ResourceStatement& statement)
    {
        MenuResource menu;
        menu.id = NewId(statement, m_tables.menus, "menu");
        statement.ExpectEnd();
        ReadMenuItems(statement, "menu " + std::to_string(menu.id), menu.items);
        m_tables.menus.emplace(menu.id, std::move(menu));
    }

    // Fills items with the entries of one menu level and calls itself for popups. What names the
    // level in the message about a missing "end".
    void ReadMenuItems(const ResourceStatement& opening, const std::string& what, std::vector<MenuItem>& items)
    {
        ReadBody(opening, what, [&](ResourceStatement& line) {
            std::string keyword = line.Word("menu item");
            MenuItem item;
            if (keyword == "separator") {
                item.separator = true;
            }
            else if (keyword == "item") {
                item.id = line.Id("command id");
                item.text = line.Text("item text");
            }
            else if (keyword == "popup") {
                item.popup = true;
                item.text = line.Text("popup text");
            }
            else {
                line.Fail("unknown menu entry " + Quoted(keyword));
            }
            // A separator skips this loop, so a flag after it is refused by ExpectEnd below. A
            // popup may be grayed but not checked.
            while (!item.separator && !line.AtEnd()) {
                std::string flag = line.Word("flag");
                if (flag == "grayed")
                    item.grayed = true;
                else if (flag == "checked" && !item.popup)
                    item.checked = true;
                else
                    line.Fail("unexpected " + Quoted(flag));
            }
            // Must come before the popup's body is read, because its items start on the following
            // line.
            line.ExpectEnd();
            // The popup line itself becomes the opening of the inner block. Its items are read in
            // full before the popup is moved into the list.
            if (item.popup)
                ReadMenuItems(line, "popup " + Quoted(item.text), item.items);
            items.push_back(std::move(item));
        });
    }

    void ReadAccelerators(ResourceStatement& statement)
    {
        AcceleratorTable table;
        table.id = NewId(statement, m_tables.accelerators, "accelerator table");
        statement.ExpectEnd();
        // An entry that is refused throws out of ReadBody, so one bad key drops the whole
        // accelerator table, unlike a bad string.
        ReadBody(statement, "accelerators " + std::to_string(table.id),
                 [&](ResourceStatement& line) { table.entries.push_back(ReadAcceleratorEntry(line)); });
        m_tables.accelerators.emplace(table.id, std::move(table));
    }

    void ReadToolbar(ResourceStatement& statement)
    {
        ToolbarResource toolbar;
        toolbar.id = NewId(statement, m_tables.toolbars, "toolbar");
        // A toolbar uses the bitmap with its own id unless the "bitmap" option names another.
        toolbar.bitmapId = toolbar.id;
        while (!statement.AtEnd()) {
            std::string option = statement.Word("option");
            if (option == "size") {
                toolbar.buttonWidth = static_cast<int>(statement.Integer("button width", 1, 256));
                toolbar.buttonHeight = static_cast<int>(statement.Integer("button height", 1, 256));
            }
            else if (option == "bitmap") {
                toolbar.bitmapId = statement.Id("bitmap id");
            }
            else {
                statement.Fail("unexpected " + Quoted(option));
            }
        }
        // Buttons and separators go into one list in the order of the lines, which keeps the
        // layout. Each line holds one entry.
        ReadBody(statement, "toolbar " + std::to_string(toolbar.id), [&](ResourceStatement& line) {
            std::string keyword = line.Word("toolbar entry");
            if (keyword == "button")
                toolbar.items.push_back(static_cast<UINT>(line.Integer("command id", 1, 0xFFFF)));
            else if (keyword == "separator")
                toolbar.items.push_back(ToolbarResource::kSeparator);
            else
                line.Fail("unknown toolbar entry " + Quoted(keyword));
            line.ExpectEnd();
        });
        m_tables.toolbars.emplace(toolbar.id, std::move(toolbar));
    }

    // Shared by the three image kinds: images is the map that matches kind, and kind also supplies
    // the wording of the id messages.
    void ReadImage(ResourceStatement& statement, std::map<UINT, ImageResource>& images, std::string_view kind)
    {
        ImageResource image;
        image.id = NewId(statement, images, kind);
        image.fileName = statement.Text("file name");
        // Only cursors take a hot spot, and it is optional. For the other kinds an extra word
        // falls through to ExpectEnd and is refused.
        if (kind == "cursor" && !statement.AtEnd()) {
            std::string option = statement.Word("option");
            if (option != "hotspot")
                statement.Fail("unexpected " + Quoted(option));
            image.hotSpotX = static_cast<int>(statement.Integer("hot spot x", 0, 255));
            image.hotSpotY = static_cast<int>(statement.Integer("hot spot y", 0, 255));
        }
        statement.ExpectEnd();
        // Without a look-up function the entry keeps just its file name and no bytes are attached.
        // With one, a file it can't find refuses the image.
        if (m_files) {
            // The name in the table is relative to the table's own file, while the look-up gets
            // the joined path.
            std::string path = JoinRelative(m_fileName, image.fileName);
            std::optional<std::string_view> bytes = m_files(path);
            if (!bytes)
                statement.Fail("image file " + Quoted(path) + " is not among the module's files");
            image.bytes = *bytes;
        }
        images.emplace(image.id, std::move(image));
    }

    // Views and references, not copies: the caller's text, file name, tables, errors and look-up
    // must outlive the reader.
    std::string_view m_text;
    std::string_view m_fileName;
    ResourceTables& m_tables;
    std::vector<std::string>& m_errors;
    const ResourceFileLookup& m_files;
    std::size_t m_pos = 0;
    // Raised before a line is lexed, so the first line is number 1.
    int m_lineNumber = 0;
    std::optional<ResourceStatement> m_pending;  // read ahead: it opens the next table
    int m_depth = 0;  // blocks open in the table being read
    bool m_unterminated = false;  // the table being read ended without "end"
};

}  // namespace

void ParseResourceText(std::string_view text, std::string_view fileName, ResourceTables& tables,
                       std::vector<std::string>& errors, const ResourceFileLookup& files)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // some editors write one
    // Left in place, the mark would stick to the first word and make its keyword unknown.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    // Results are added to tables and errors without clearing them. Several texts can thus be
    // parsed into the same tables, and an id used in an earlier text counts as a duplicate in a
    // later one.
    TableReader(text, fileName, tables, errors, files).ReadAll();
}

}  // namespace afx
