// SPDX-License-Identifier: GPL-3.0-or-later
// Draws Tessaly's data pictures: the 34 tileable background patterns (Skins/pattern/N.png)
// and the four 4-frame button strips of the photo pane (Skins/*.bmp).
#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

namespace {

// Paper colours; pattern() steps through these eight in threes, so neighbouring pattern numbers
// differ.
const QColor kPastels[] = {QColor(250, 228, 230), QColor(226, 240, 250), QColor(232, 246, 228),
                           QColor(252, 244, 218), QColor(238, 230, 248), QColor(255, 236, 220),
                           QColor(222, 244, 242), QColor(244, 244, 240)};
// Ink colours, stepped through in fives by pattern(), so paper and ink pairings vary
// independently.
const QColor kInks[] = {QColor(214, 120, 140), QColor(90, 150, 200),  QColor(110, 170, 110),
                        QColor(220, 170, 60),  QColor(150, 120, 190), QColor(230, 140, 90),
                        QColor(70, 160, 160),  QColor(150, 150, 140)};

// Draws `shape` at every wrapped position so that shapes crossing an edge continue on the other side.
void wrapped(QPainter& p, int size, const std::function<void()>& shape) {
    // Nine copies shifted by one tile in each direction; any part of a shape past one edge
    // reappears at the opposite edge, as long as it spills by less than a whole tile.
    for (int dy : {-size, 0, size})
        for (int dx : {-size, 0, size}) {
            // save and restore keep the offsets from piling up between copies.
            p.save();
            p.translate(dx, dy);
            shape();
            p.restore();
        }
}

// The tip sits 0.45 s below c and the top dip 0.2 s above it, with both lobes reaching 0.7 s to
// each side.
QPainterPath heartPath(QPointF c, double s) {
    QPainterPath path;
    path.moveTo(c.x(), c.y() + s * 0.45);
    path.cubicTo(c.x() - s * 0.7, c.y(), c.x() - s * 0.35, c.y() - s * 0.55, c.x(), c.y() - s * 0.2);
    path.cubicTo(c.x() + s * 0.35, c.y() - s * 0.55, c.x() + s * 0.7, c.y(), c.x(), c.y() + s * 0.45);
    return path;
}

QPainterPath starPath(QPointF c, double r) {
    QPainterPath path;
    // Ten vertices alternate between the outer radius and 0.45 of it, 36 degrees apart, starting
    // straight up at -90 degrees.
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        const QPointF pt(c.x() + rr * std::cos(a), c.y() + rr * std::sin(a));
        i ? path.lineTo(pt) : path.moveTo(pt);
    }
    path.closeSubpath();
    return path;
}

// For n = 10: family (10 - 1) % 9 = 0 (stripes), paper kPastels[30 % 8 = 6], ink kInks[50 % 8 =
// 2], size 48 + 16 * ((10 / 9) % 3) = 64.
QImage pattern(int n) {
    const int family = (n - 1) % 9;
    const QColor paper = kPastels[(n * 3) % 8];
    const QColor ink = kInks[(n * 5) % 8];
    // n 1 to 8 give 48, 9 to 17 give 64, 18 to 26 give 80, and 27 to 34 give 48 again.
    const int size = 48 + 16 * ((n / 9) % 3); // 48, 64 or 80: every pattern tiles at its own size
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(paper);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    const double s = size;
    switch (family) {
    // A band a quarter tile wide runs from the top-left corner to the bottom-right one; its
    // wrapped copies fill the opposite corners so the stripes run on across tiles.
    case 0: // diagonal stripes
        wrapped(p, size, [&] {
            QPainterPath band;
            band.moveTo(0, 0);
            band.lineTo(s * 0.25, 0);
            band.lineTo(s, s * 0.75);
            band.lineTo(s, s);
            band.lineTo(s * 0.75, s);
            band.lineTo(0, s * 0.25);
            band.closeSubpath();
            p.drawPath(band);
        });
        break;
    case 1: // polka dots
        wrapped(p, size, [&] {
            p.drawEllipse(QPointF(s * 0.25, s * 0.25), s * 0.12, s * 0.12);
            p.drawEllipse(QPointF(s * 0.75, s * 0.75), s * 0.12, s * 0.12);
        });
        break;
    case 2: { // gingham
        QColor light = ink;
        // The brush is translucent, so the top-left quarter, covered by both rectangles, comes out
        // darker, giving gingham's three shades.
        light.setAlpha(90);
        p.setBrush(light);
        p.drawRect(QRectF(0, 0, s / 2, s));
        p.drawRect(QRectF(0, 0, s, s / 2));
        break;
    }
    case 3: // hearts
        wrapped(p, size, [&] {
            p.drawPath(heartPath(QPointF(s * 0.25, s * 0.3), s * 0.35));
            p.drawPath(heartPath(QPointF(s * 0.75, s * 0.8), s * 0.35));
        });
        break;
    case 4: // stars
        wrapped(p, size, [&] {
            p.drawPath(starPath(QPointF(s * 0.3, s * 0.3), s * 0.18));
            p.drawPath(starPath(QPointF(s * 0.8, s * 0.75), s * 0.12));
        });
        break;
    case 5: { // waves
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, s / 16));
        for (int row = 0; row < 2; ++row) {
            QPainterPath wave;
            // Rows sit at 0.25 s and 0.75 s; each wave meets x = 0 and x = s at the same height,
            // so it joins the next tile's wave.
            const double y = s * (0.25 + 0.5 * row);
            wave.moveTo(0, y);
            wave.cubicTo(s * 0.25, y - s * 0.15, s * 0.25, y + s * 0.15, s * 0.5, y);
            wave.cubicTo(s * 0.75, y - s * 0.15, s * 0.75, y + s * 0.15, s, y);
            p.drawPath(wave);
        }
        break;
    }
    case 6: // diamonds
        wrapped(p, size, [&] {
            QPainterPath d;
            // The diamond is inset 0.1 s from every edge and never reaches one.
            d.moveTo(s / 2, s * 0.1);
            d.lineTo(s * 0.9, s / 2);
            d.lineTo(s / 2, s * 0.9);
            d.lineTo(s * 0.1, s / 2);
            d.closeSubpath();
            p.drawPath(d);
        });
        break;
    case 7: { // bricks
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 2));
        // The 2 px mortar lines lie at y = 1 and s / 2 + 1, so the top line stays whole inside the
        // tile instead of half past its edge.
        p.drawLine(QPointF(0, 1), QPointF(s, 1));
        p.drawLine(QPointF(0, s / 2 + 1), QPointF(s, s / 2 + 1));
        // The upper row's joint at s / 4 and the lower row's at 3 s / 4 offset the bricks by half
        // a brick.
        p.drawLine(QPointF(s / 4, 0), QPointF(s / 4, s / 2));
        p.drawLine(QPointF(s * 3 / 4, s / 2), QPointF(s * 3 / 4, s));
        break;
    }
    default: { // speckled paper, tileable because the speckles wrap
        // Seeding with n gives each pattern the same speckles on every run.
        std::mt19937 rng(n);
        std::uniform_real_distribution<double> u(0, 1);
        QColor speck = ink;
        speck.setAlpha(110);
        p.setBrush(speck);
        // Twice as many specks as the tile is wide, with radii 0.6 to 2.2; each is drawn wrapped
        // because it may sit on an edge.
        for (int i = 0; i < size * 2; ++i) {
            const QPointF c(u(rng) * s, u(rng) * s);
            const double r = 0.6 + u(rng) * 1.6;
            wrapped(p, size, [&] { p.drawEllipse(c, r, r); });
        }
        break;
    }
    }
    return img;
}

// Four frames side by side: normal, hovered, pressed, disabled.
QImage buttonStrip(const std::function<void(QPainter&, QColor)>& glyph) {
    // Frames are 22 px square, making each strip 88 by 22.
    const int f = 22;
    QImage img(f * 4, f, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor backs[4] = {QColor(240, 240, 240), QColor(255, 230, 170), QColor(240, 190, 110),
                             QColor(225, 225, 225)};
    const QColor inks[4] = {QColor(40, 90, 160), QColor(30, 80, 150), QColor(20, 60, 120),
                            QColor(160, 160, 160)};
    for (int k = 0; k < 4; ++k) {
        p.save();
        // The shift lets every glyph draw in one frame's own 0 to 22 coordinates.
        p.translate(k * f, 0);
        p.fillRect(0, 0, f, f, backs[k]);
        p.setPen(QPen(backs[k].darker(130), 1));
        // The border is drawn at f - 1 so the 1 px outline stays inside its frame.
        p.drawRect(0, 0, f - 1, f - 1);
        glyph(p, inks[k]);
        p.restore();
    }
    return img;
}

void photoGlyph(QPainter& p, QColor ink) {
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3.5, 5.5, 12, 10));
    p.drawLine(QPointF(5, 14), QPointF(9, 10));
    p.drawLine(QPointF(9, 10), QPointF(14, 14));
}

void folderGlyph(QPainter& p, QColor ink) {
    p.setPen(QPen(ink, 1.5));
    p.setBrush(Qt::NoBrush);
    QPainterPath f;
    f.moveTo(3, 6);
    f.lineTo(8, 6);
    f.lineTo(9.5, 8);
    f.lineTo(16, 8);
    f.lineTo(16, 16);
    f.lineTo(3, 16);
    f.closeSubpath();
    p.drawPath(f);
}

// The sign sits in the frame's lower-right corner around (17, 17); without plus only its
// horizontal bar is drawn, giving a minus.
void sign(QPainter& p, QColor ink, bool plus) {
    p.setPen(QPen(ink, 2));
    p.drawLine(QPointF(14, 17), QPointF(20, 17));
    if (plus) p.drawLine(QPointF(17, 14), QPointF(17, 20));
}

// A failed write is reported and returned, so the caller can go on writing the other files.
bool save(const QImage& img, const QString& path) {
    if (img.save(path)) return true;
    std::fprintf(stderr, "make_skins: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the tool run without a display, unless the caller has already
    // chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt sees only the program name, so it never consumes the output folder argument.
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: make_skins OUTPUT_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The result is not checked here; if the folder cannot be made, each save below fails and says
    // so.
    QDir().mkpath(out + "/pattern");
    bool ok = true;
    // &= keeps going after a failure, so every picture is attempted and the exit code still
    // records any failure.
    for (int n = 1; n <= 34; ++n)
        ok &= save(pattern(n), QStringLiteral("%1/pattern/%2.png").arg(out).arg(n));
    ok &= save(buttonStrip([](QPainter& p, QColor c) {
                   photoGlyph(p, c);
                   sign(p, c, true);
               }),
               out + "/addPhoto.bmp");
    ok &= save(buttonStrip([](QPainter& p, QColor c) {
                   folderGlyph(p, c);
                   sign(p, c, true);
               }),
               out + "/addFolder.bmp");
    ok &= save(buttonStrip([](QPainter& p, QColor c) {
                   photoGlyph(p, c);
                   sign(p, c, false);
               }),
               out + "/delPhoto.bmp");
    // The clear button has no base glyph, only an X across the frame.
    ok &= save(buttonStrip([](QPainter& p, QColor c) {
                   p.setPen(QPen(c, 2));
                   p.drawLine(QPointF(5, 5), QPointF(17, 17));
                   p.drawLine(QPointF(17, 5), QPointF(5, 17));
               }),
               out + "/clearPhoto.bmp");
    // The exit status is 1 if any file could not be written.
    return ok ? 0 : 1;
}
