// make-icons: draws the toolbar image strips, the cursors, the icons and the printed page's
// header picture that the resource tables of src/res name, into the files the tables name.
//
//   make-icons [--res DIR] [--preview DIR]
//
// --res: the folder of toolbars.res, cursors.res and icons.res (default: the source tree's src/res).
// --preview: also writes every image four times enlarged, and one sheet of all strips, for looking at.

#include "ButtonIcons.h"
#include "CursorImages.h"
#include "IconPictures.h"
#include "PageHeader.h"

#include "afx/core/ProgramStart.h"
#include "afx/resources/ResourceParser.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kPreviewScale = 4;
// The header picture of the printed page.
constexpr UINT kPageHeaderBitmap = 2044;

bool ReadTables(const QString& resDir, afx::ResourceTables& tables)
{
    // Parse errors are gathered over all four files so that one run reports them together, while a
    // file that cannot be opened ends the reading at once.
    std::vector<std::string> errors;
    for (const char* name : {"toolbars.res", "cursors.res", "icons.res", "printing.res"}) {
        QFile file(resDir + "/" + name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "make-icons: cannot read %s\n", qPrintable(file.fileName()));
            return false;
        }
        const QByteArray text = file.readAll();
        afx::ParseResourceText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), name, tables,
                               errors);
    }
    for (const std::string& error : errors)
        std::fprintf(stderr, "make-icons: %s\n", error.c_str());
    return errors.empty();
}

// The strip of one toolbar: its buttons' icons side by side, separators skipped.
QImage ToolbarStrip(const afx::ToolbarResource& toolbar, bool& complete)
{
    // The width fits the loop below as long as ButtonCount() leaves out separators too. With
    // buttons 16 wide and the items 5, separator, 7, the pictures land at x = 0 and x = 16.
    QImage strip(toolbar.ButtonCount() * toolbar.buttonWidth, toolbar.buttonHeight, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    QPainter painter(&strip);
    int x = 0;
    for (UINT id : toolbar.items) {
        if (id == afx::ToolbarResource::kSeparator)
            continue;
        const QImage icon = icons::ButtonIcon(id);
        if (icon.isNull()) {
            std::fprintf(stderr, "make-icons: toolbar %u: no picture for command %u\n", toolbar.id, id);
            // The flag is lowered here and never raised, so the caller can pass the same one
            // through all toolbars.
            complete = false;
        }
        else {
            painter.drawImage(QRect(x, 0, toolbar.buttonWidth, toolbar.buttonHeight), icon);
        }
        // A button without a picture still takes up its place, left transparent, so the buttons
        // after it keep their position in the strip.
        x += toolbar.buttonWidth;
    }
    return strip;
}

QImage Enlarged(const QImage& image)
{
    QImage shown(image.size() * kPreviewScale, QImage::Format_ARGB32);
    shown.fill(QColor(236, 236, 236));
    QPainter painter(&shown);
    // Drawing into the larger rectangle does the scaling. Without the smooth-transform hint the
    // pixels stay hard squares: a 32 x 32 icon becomes 128 x 128, each pixel 4 x 4. The grey shows
    // through where the image is transparent.
    painter.drawImage(QRect(QPoint(0, 0), shown.size()), image);
    return shown;
}

bool Save(const QImage& image, const QString& path)
{
    // The format is given by name, so the file holds PNG data whatever extension the table's file
    // name has.
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    afx::PrepareQtProgram();
    // The platform has to be chosen before QGuiApplication is constructed, which reads it.
    // Offscreen lets the tool run without a display, and a value already set in the environment
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    QString resDir = GEOPANE_RESOURCE_DIR;
    QString previewDir;
    const QStringList args = QGuiApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        // An option given last, without its folder, fails the length test and ends in the usage
        // message with exit code 2.
        if (args[i] == "--res" && i + 1 < args.size()) {
            resDir = args[++i];
        }
        else if (args[i] == "--preview" && i + 1 < args.size()) {
            previewDir = args[++i];
        }
        else {
            std::fprintf(stderr, "usage: make-icons [--res DIR] [--preview DIR]\n");
            return 2;
        }
    }
    if (!previewDir.isEmpty())
        QDir().mkpath(previewDir);

    afx::ResourceTables tables;
    if (!ReadTables(resDir, tables))
        return 1;

    // From here on a missing picture or a failed write lowers ok but does not stop the run, so
    // several problems can be reported at once; the exit code is then 1.
    bool ok = true;
    std::vector<QImage> strips;
    for (const auto& [id, toolbar] : tables.toolbars) {
        const auto bitmap = tables.bitmaps.find(toolbar.bitmapId);
        if (bitmap == tables.bitmaps.end()) {
            std::fprintf(stderr, "make-icons: toolbar %u names no bitmap table entry %u\n", id, toolbar.bitmapId);
            ok = false;
            continue;
        }
        const QImage strip = ToolbarStrip(toolbar, ok);
        const QString fileName = QString::fromStdString(bitmap->second.fileName);
        // Save has to stand before "&& ok": the other way round, the first failure would skip the
        // writing of all later images.
        ok = Save(strip, resDir + "/" + fileName) && ok;
        if (!previewDir.isEmpty())
            ok = Save(Enlarged(strip), previewDir + "/" + fileName) && ok;
        strips.push_back(strip);
    }
    for (const auto& [id, icon] : tables.icons) {
        const QImage image = icons::IconPicture(id);
        if (image.isNull()) {
            std::fprintf(stderr, "make-icons: no picture for icon %u\n", id);
            ok = false;
            continue;
        }
        const QString fileName = QString::fromStdString(icon.fileName);
        ok = Save(image, resDir + "/" + fileName) && ok;
        if (!previewDir.isEmpty())
            ok = Save(Enlarged(image), previewDir + "/" + fileName) && ok;
    }
    // A bitmap table without this entry is not an error; the header is then simply not drawn.
    if (const auto header = tables.bitmaps.find(kPageHeaderBitmap); header != tables.bitmaps.end()) {
        const QString fileName = QString::fromStdString(header->second.fileName);
        ok = Save(icons::PageHeaderImage(), resDir + "/" + fileName) && ok;
    }
    for (const auto& [id, cursor] : tables.cursors) {
        const QImage image = icons::CursorImage(id, cursor.hotSpotX, cursor.hotSpotY);
        if (image.isNull()) {
            std::fprintf(stderr, "make-icons: no picture for cursor %u\n", id);
            ok = false;
            continue;
        }
        const QString fileName = QString::fromStdString(cursor.fileName);
        ok = Save(image, resDir + "/" + fileName) && ok;
        if (!previewDir.isEmpty())
            ok = Save(Enlarged(image), previewDir + "/" + fileName) && ok;
    }

    if (!previewDir.isEmpty() && !strips.empty()) {
        // All strips one under the other, with a gap, for one look at the whole set.
        int width = 0;
        for (const QImage& strip : strips)
            width = std::max(width, strip.width());
        // Each strip gets a row of 20 pixels and starts 2 below its top, so strips up to 18 high
        // stay clear of the next. Three strips give a sheet 60 high with tops at 2, 22 and 42.
        QImage sheet(width, static_cast<int>(strips.size()) * 20, QImage::Format_ARGB32);
        sheet.fill(Qt::transparent);
        QPainter painter(&sheet);
        for (std::size_t i = 0; i < strips.size(); ++i)
            painter.drawImage(QPoint(0, static_cast<int>(i) * 20 + 2), strips[i]);
        // Painting must be finished before Enlarged reads the sheet as its source.
        painter.end();
        ok = Save(Enlarged(sheet), previewDir + "/sheet.png") && ok;
    }
    return ok ? 0 : 1;
}
