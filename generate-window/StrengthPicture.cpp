// The picture of docs/generate.md's "Choosing a strength": one value of a
// real app's file (tests/data) across the default widths, in proportion, at
// scaling 0.75 and 0.5, and at 0.5 with a cap, as the window's "Widths to
// scale" draws them, rendered offscreen into a PNG.
// Usage: strength-picture FILE NAME OUT.png   (scripts/strength-picture)
#include "generate-window/WidthsView.h"
#include "generation/Generation.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: strength-picture FILE NAME OUT.png\n");
        return 2;
    }
    QTemporaryDir res;
    QDir().mkpath(res.filePath(QStringLiteral("values")));
    if (!QFile::copy(QString::fromLocal8Bit(argv[1]), res.filePath(QStringLiteral("values/dimens.xml"))))
        return 1;
    const QString name = QString::fromLocal8Bit(argv[2]);
    struct Setting {
        const char *title;
        int strength;
        int maxScale;
    };
    std::vector<PreviewRow> rows;
    GenerationSettings settings;
    for (const Setting &setting : {Setting{"in proportion (scaling = 1)", 100, 0}, Setting{"scaling = 0.75", 75, 0}, Setting{"scaling = 0.5", 50, 0},
                                   Setting{"scaling = 0.5, max-scale = 1.5", 50, 150}}) {
        settings.scaling.strength = setting.strength;
        settings.scaling.maxScale = setting.maxScale;
        GenerationPreview preview;
        planGeneration({res.path()}, settings, &preview);
        for (PreviewRow &row : preview.rows) {
            if (row.name != name)
                continue;
            row.name = QStringLiteral("%1: %2").arg(name, QString::fromLatin1(setting.title));
            rows.push_back(std::move(row));
        }
    }
    if (rows.empty()) {
        std::fprintf(stderr, "no dimension %s in %s\n", argv[2], argv[1]);
        return 1;
    }
    WidthsView view;
    view.setRows(std::move(rows), settings.widths);
    view.resize(760, view.sizeHint().height());
    QImage image(view.size(), QImage::Format_RGB32);
    view.render(&image);
    return image.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
}
