// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>

#include "shell/view.h"

namespace tessaly {

// The status line as the frame shows it, its short form for a narrow window, and the summary
// alone in the fixed form the log keeps.
QString statusLineText(const StatusSummary& s);
QString briefStatusText(const StatusSummary& s);
QString statusSummaryText(const StatusSummary& s);

// The status line: the whole summary where it fits, a short form where it does not, so the
// text is never cut and never runs into the window's edge.
class StatusLine : public QLabel {
public:
    explicit StatusLine(QWidget* parent);
    void setTexts(const QString& whole, const QString& brief);
    QString fullText() const { return full; }
    QSize sizeHint() const override { return measure(full); }
    QSize minimumSizeHint() const override { return measure(shortForm); }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    QSize measure(const QString& t) const;
    void choose();
    QString full, shortForm;
};

} // namespace tessaly
