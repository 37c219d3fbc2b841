// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/ribbon_controls.h"

#include "ribbon/color_palette.h"
#include "ribbon/ribbon_icons.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tessaly {

// Takes the first run of digits after optional blanks and one sign, ignoring what follows: "
// -12px" gives -12, while "abc" and "" give 0. A run too long for a 64-bit number fails toLongLong
// and falls to INT_MIN or INT_MAX by its sign. A value that fits 64 bits but not int is clamped
// the same way, so the result always lands in int range.
int leadingNumber(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+)"));
    const auto m = re.match(text);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const qlonglong v = m.captured(1).toLongLong(&ok);
    if (!ok) return m.captured(1).startsWith(QLatin1Char('-')) ? INT_MIN : INT_MAX;
    return int(std::clamp<qlonglong>(v, INT_MIN, INT_MAX));
}

QLabel* controlCaption(QWidget* control) {
    if (!control) return nullptr;
    // Only direct children named "caption" count, so a label nested deeper inside a composite
    // control is not taken for its caption.
    return control->findChild<QLabel*>(QStringLiteral("caption"), Qt::FindDirectChildrenOnly);
}

void acceptDigitsOnly(QLineEdit* edit) {
    // The validator matches the whole text, so an empty field is allowed (leadingNumber reads it
    // as 0) and nine digits top out at 999999999, below INT_MAX.
    static const QRegularExpression digits(QStringLiteral("\\d{0,9}"));
    edit->setValidator(new QRegularExpressionValidator(digits, edit));
}

TypedValueWatcher::TypedValueWatcher(QLineEdit* edit)
    : QObject(edit) {
    edit->installEventFilter(this);
    // textEdited fires for user edits only, not for setText, which is what keeps program-written
    // text from counting as typed.
    connect(edit, &QLineEdit::textEdited, this, [this] { typed = true; });
    // Enter commits even when nothing was typed, and always hands the keys back.
    connect(edit, &QLineEdit::returnPressed, this, [this] { commit(true); });
}

void TypedValueWatcher::commit(bool handBack) {
    // Cleared first: a handler that shows a message takes the focus away again.
    typed = false;
    emit committed(handBack);
}

bool TypedValueWatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && typed) {
        // A menu or a tooltip taking the focus for a moment is not the user leaving.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A skipped focus loss leaves typed set, so the next real one still reports the value.
        // Only Tab or Backtab hands the keys back; a click or any other reason commits with false.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            commit(reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
    }
    return QObject::eventFilter(watched, event);
}

NumberEdit::NumberEdit(const QString& caption, int min, int max, int initial, int width, QWidget* parent)
    : QWidget(parent)
    , line(new QLineEdit(QString::number(initial), this))
    , lo(min)
    , hi(max) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    if (!caption.isEmpty()) {
        label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("caption"));
        row->addWidget(label);
    }
    // Without a width the edit is 48 pixels wide.
    line->setFixedWidth(width > 0 ? width : 48);
    acceptDigitsOnly(line);
    row->addWidget(line);
    auto* spins = new QVBoxLayout;
    spins->setSpacing(0);
    // Up adds 1 and down subtracts 1. The buttons take no focus, so a click leaves the focus in
    // the edit; auto-repeat turns a held button into repeated steps, each of which commits.
    for (int delta : {1, -1}) {
        auto* b = new QToolButton(this);
        b->setArrowType(delta > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFixedSize(14, 10);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, [this, delta] { step(delta); });
        spins->addWidget(b);
    }
    row->addLayout(spins);
    row->addStretch();
    auto* watcher = new TypedValueWatcher(line);
    connect(watcher, &TypedValueWatcher::committed, this, &NumberEdit::committed);
}

void NumberEdit::step(int delta) {
    // Steps from whatever the edit holds, then clamps: with 7 in the edit and a range of 1 to 8,
    // up gives 8 and a second up stays at 8. The program writes the text, so the watcher does not
    // count it as typed; the step reports itself with handBack true.
    const int v = std::clamp(leadingNumber(line->text()) + delta, lo, hi);
    line->setText(QString::number(v));
    emit committed(true);
}

LabeledSlider::LabeledSlider(const QString& caption, int min, int max, int initial, int width,
                             QWidget* parent)
    : QWidget(parent)
    , bar(new QSlider(Qt::Horizontal, this))
    , label(new QLabel(caption, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    label->setObjectName(QStringLiteral("caption"));
    row->addWidget(label);
    bar->setRange(min, max);
    bar->setValue(initial);
    // 100 pixels wide when no width is given.
    bar->setFixedWidth(width > 0 ? width : 100);
    row->addWidget(bar);
    auto* value = new QLabel(QString::number(initial), this);
    // Room for the widest value, so the row does not jump while the slider moves.
    const QFontMetrics fm = value->fontMetrics();
    // The wider rendering of the two bounds wins: min -100 and max 50 reserve the advance of
    // "-100".
    value->setMinimumWidth(
        std::max(fm.horizontalAdvance(QString::number(min)), fm.horizontalAdvance(QString::number(max))));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The value label is the context object, so the connection ends when that label is destroyed.
    connect(bar, &QSlider::valueChanged, value, [value](int v) { value->setText(QString::number(v)); });
    row->addWidget(value);
}

ColorButton::ColorButton(const QString& label, QColor automatic, QWidget* parent)
    : QToolButton(parent)
    , current(automatic) {
    setText(label);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // InstantPopup opens the palette on any click; the button triggers nothing by itself.
    setPopupMode(QToolButton::InstantPopup);
    setIcon(colorSwatchIcon(current));
    setAutoRaise(true);

    auto* menu = new QMenu(this);
    auto* palette = new ColorPalette(automatic, menu);
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(palette);
    menu->addAction(action);
    setMenu(menu);
    connect(palette, &ColorPalette::highlighted, this, &ColorButton::highlighted);
    // picked records whether the current opening ended in a choice; it is reset each time the menu
    // shows.
    connect(menu, &QMenu::aboutToShow, this, [this] { picked = false; });
    connect(menu, &QMenu::aboutToHide, this, [this] {
        if (!picked) emit dismissed();
    });
    connect(palette, &ColorPalette::chosen, this, [this, menu](QColor c) {
        // picked is set before close so the aboutToHide handler sees a choice and reports no
        // dismissal.
        picked = true;
        menu->close();
        // The colour is stored before chosen is emitted, so a handler reading color() already gets
        // the new one.
        setColor(c);
        emit chosen(c);
    });
    connect(palette, &ColorPalette::moreColorsRequested, this, [this, menu] {
        picked = true;
        menu->close();
        // The dialog runs after the menu has closed with picked already set, so a cancel, which
        // returns an invalid colour, must report the dismissal itself.
        const QColor c = QColorDialog::getColor(current, this);
        if (!c.isValid()) {
            emit dismissed();
            return;
        }
        setColor(c);
        emit chosen(c);
    });
}

void ColorButton::setColor(QColor c) {
    current = c;
    setIcon(colorSwatchIcon(c));
}

PopupDismissWatcher::PopupDismissWatcher(QComboBox* box)
    : QObject(box) {
    // The list is a popup window of its own; it hides before the box reports the choice.
    box->view()->window()->installEventFilter(this);
    connect(box, &QComboBox::activated, this, [this] { activated = true; });
}

bool PopupDismissWatcher::eventFilter(QObject* watched, QEvent* event) {
    // Each showing starts with no choice made.
    if (event->type() == QEvent::Show) {
        activated = false;
    } else if (event->type() == QEvent::Hide) {
        // Deferred by one event-loop turn so that activated, which arrives after the list hides,
        // is recorded before the check.
        QTimer::singleShot(0, this, [this] {
            if (!activated) emit dismissed();
        });
    }
    return QObject::eventFilter(watched, event);
}

GalleryButton::GalleryButton(const QString& label, const QIcon& icon, QWidget* parent)
    : QToolButton(parent) {
    setText(label);
    setIcon(icon);
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    setMenu(new QMenu(this));
}

void GalleryButton::setImages(const std::vector<QImage>& images) {
    // The images are copied, and the grid is rebuilt from them on every call.
    pictures = images;
    rebuildMenu();
}

void GalleryButton::choose(int i) {
    // Out-of-range indices, including any choice made while there are no images, are ignored and
    // leave index unchanged.
    if (i < 0 || i >= count()) return;
    index = i;
    emit chosen(i);
}

void GalleryButton::rebuildMenu() {
    QMenu* menu = this->menu();
    // Clearing removes the previous grid's action before the new grid is built.
    menu->clear();
    auto* grid = new QWidget(menu);
    auto* layout = new QGridLayout(grid);
    layout->setSpacing(2);
    for (int i = 0; i < count(); ++i) {
        auto* b = new QToolButton(grid);
        // Each thumbnail is stretched to 48 by 48 regardless of its shape.
        b->setIcon(QIcon(QPixmap::fromImage(
            pictures[size_t(i)].scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))));
        b->setIconSize(QSize(48, 48));
        b->setAutoRaise(true);
        // Tooltips count from 1, indices from 0.
        b->setToolTip(tr("Pattern %1").arg(i + 1));
        connect(b, &QToolButton::clicked, this, [this, menu, i] {
            // The menu closes before chosen is emitted.
            menu->close();
            choose(i);
        });
        // Six pictures per row: index 7 goes to row 1, column 1, both counted from 0.
        layout->addWidget(b, i / 6, i % 6);
    }
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(grid);
    menu->addAction(action);
}

} // namespace tessaly
