// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the application icon at each size a desktop asks for, from the one SVG:
// make_icons ICON.svg OUTDIR SIZE... writes OUTDIR/SIZExSIZE/apps/tessaly.png.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_icons ICON.svg OUTDIR SIZE...\n");
        return 2;
    }
    const QString svg = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0 || size > 1024) {
            std::fprintf(stderr, "make_icons: bad size %s\n", argv[i]);
            return 2;
        }
        // The SVG reader draws at the size asked for, so small icons stay sharp.
        QImageReader reader(svg);
        reader.setScaledSize(QSize(size, size));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            std::fprintf(stderr, "make_icons: cannot draw %s: %s\n", argv[1],
                         qPrintable(reader.errorString()));
            return 1;
        }
        const QString dir = QStringLiteral("%1/%2x%2/apps").arg(out).arg(size);
        if (!QDir().mkpath(dir) || !image.save(dir + QStringLiteral("/tessaly.png"))) {
            std::fprintf(stderr, "make_icons: cannot write into %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
