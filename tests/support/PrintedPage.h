#pragma once
// A printed PDF page as a picture (rendered by poppler's pdftoppm) and the words of black text on it.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <algorithm>
#include <numeric>
#include <vector>

// The first page of pdf at dpi dots per inch; null when it cannot be rendered.
inline QImage RenderPdfPage(const QString& pdf, int dpi)
{
    QTemporaryDir folder;
    const QString stem = QDir(folder.path()).filePath(QStringLiteral("page"));
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"),
                   QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf, stem});
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".png"));
}

// The boxes of the words of black ink (no channel above 127: red lines are no ink) inside area:
// runs of ink whose pieces stand less than gap pixels apart across and share rows. Lines and
// outlines (pieces longer than lineLength that are at most three pixels thick or ink under a tenth
// of their box) are left out, so that they are not taken for text.
inline std::vector<QRect> InkWords(const QImage& image, const QRect& area, int gap, int lineLength)
{
    const QRect inside = area & image.rect();
    const auto ink = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return std::max({c.red(), c.green(), c.blue()}) < 128;
    };
    // Pieces: the 8-connected parts of the ink.
    std::vector<QRect> pieces;
    std::vector<char> seen(static_cast<std::size_t>(image.width()) * image.height(), 0);
    const auto index = [&](int x, int y) { return static_cast<std::size_t>(y) * image.width() + x; };
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (seen[index(x, y)] || !ink(x, y))
                continue;
            QRect box(x, y, 1, 1);
            long long pixels = 0;
            std::vector<QPoint> open{{x, y}};
            seen[index(x, y)] = 1;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                box |= QRect(p, QSize(1, 1));
                ++pixels;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint q(p.x() + dx, p.y() + dy);
                        if (inside.contains(q) && !seen[index(q.x(), q.y())] && ink(q.x(), q.y())) {
                            seen[index(q.x(), q.y())] = 1;
                            open.push_back(q);
                        }
                    }
                }
            }
            const bool thin = std::min(box.width(), box.height()) <= 3;
            const bool sparse = pixels * 10 < static_cast<long long>(box.width()) * box.height();
            if (std::max(box.width(), box.height()) <= lineLength || !(thin || sparse))
                pieces.push_back(box);
        }
    }
    // Words: pieces joined while any two of different words are near enough.
    std::vector<std::size_t> word(pieces.size());
    std::iota(word.begin(), word.end(), 0);
    const auto root = [&](std::size_t i) {
        while (word[i] != i)
            i = word[i] = word[word[i]];
        return i;
    };
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            if (pieces[i].adjusted(-gap, 0, gap, 0).intersects(pieces[j]))
                word[root(i)] = root(j);
        }
    }
    std::vector<QRect> words(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
        words[root(i)] |= pieces[i];
    std::erase_if(words, [](const QRect& box) { return box.isNull(); });
    return words;
}
