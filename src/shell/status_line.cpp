// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/status_line.h"

#include <QCoreApplication>

namespace tessaly {

StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent) {
    // The side margins are part of measure, so both text forms are measured with them.
    setContentsMargins(6, 0, 6, 0);
    setTextFormat(Qt::PlainText);
}

// Stores both forms; the tooltip always shows the full one, and updateGeometry lets the layout
// pick up the changed size hints.
void StatusLine::setTexts(const QString& whole, const QString& brief) {
    full = whole;
    shortForm = brief;
    setToolTip(whole.trimmed());
    choose();
    updateGeometry();
}

// Chooses again after every resize, so the text form follows the width.
void StatusLine::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    choose();
}

QSize StatusLine::measure(const QString& t) const {
    const QMargins m = contentsMargins();
    // Width is the trimmed text plus both margins and 2 pixels; height is one line of the font
    // plus the margins.
    return {fontMetrics().horizontalAdvance(t.trimmed()) + m.left() + m.right() + 2,
            fontMetrics().height() + m.top() + m.bottom()};
}

void StatusLine::choose() {
    // The full form is shown only when the label is at least its measured width, otherwise the
    // brief one; setText runs only when the text would change.
    const QString& pick = width() >= measure(full).width() ? full : shortForm;
    if (text() != pick.trimmed()) setText(pick.trimmed());
}

namespace {

QString styleName(const StatusSummary& s) {
    // A style index outside the table falls back to entry 0.
    const int i = (s.styleIndex >= 0 && s.styleIndex < kStatusStyleCount) ? s.styleIndex : 0;
    return QCoreApplication::translate("StatusLine", kStatusStyleNames[i]);
}

} // namespace

QString briefStatusText(const StatusSummary& s) {
    // A count of exactly 1 takes the singular "cell"; any other count, 0 included, takes the
    // plural.
    return (s.photoCount == 1
                ? QCoreApplication::translate("StatusLine", "%1 \u00B7 %2 \u00D7 %3 px \u00B7 %4 cell")
                : QCoreApplication::translate("StatusLine", "%1 \u00B7 %2 \u00D7 %3 px \u00B7 %4 cells"))
        .arg(styleName(s))
        .arg(s.width)
        .arg(s.height)
        .arg(s.photoCount);
}

QString statusSummaryText(const StatusSummary& s) {
    const int i = (s.styleIndex >= 0 && s.styleIndex < kStatusStyleCount) ? s.styleIndex : 0;
    // Unlike the other two forms, this one is not translated and reads the style name as Latin-1
    // directly.
    return QStringLiteral(
               "Collage Style : %1       Collage Size : %2 x %3  in pixels       Photo Number : %4     ")
        .arg(QString::fromLatin1(kStatusStyleNames[i]))
        .arg(s.width)
        .arg(s.height)
        .arg(s.photoCount);
}

QString statusLineText(const StatusSummary& s) {
    // The places for photos, filled or not: a fresh grid has 20.
    return QCoreApplication::translate("StatusLine",
                                       "Style: %1      Page: %2 \u00D7 %3 pixels      Cells: %4")
        .arg(styleName(s))
        .arg(s.width)
        .arg(s.height)
        .arg(s.photoCount);
}

} // namespace tessaly
