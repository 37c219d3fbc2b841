/*
 * Turns each ControlSpec of the ribbon description into a Qt widget and wires it so that every
 * kind ends in commandTriggered with the spec's id. buildControl is one switch over ControlKind:
 * buttons, sliders, colour buttons and galleries emit directly, while edits and combos go through
 * applied, which can also emit keysHandedBack. Combos and colour buttons add preview signals for
 * highlighted entries and closed popups. The widget stored in controls under the id is the one the
 * accessors read back, and for a captioned combo that is the inner box, not the returned wrapper.
 */
#include "shell/ribbon.h"

#include "shell/ribbon_controls.h"
#include "shell/ribbon_icons.h"
#include "shell/ribbon_panel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

// The ribbon's controls, one kind at a time, each reporting its command id.
namespace tessaly {

namespace {

// Holds the look shared by the large, small and image-only buttons, which differ only in icon size
// and text placement; auto-raise keeps the button flat until the pointer is over it.
QToolButton* imageButton(const ControlSpec& c, QWidget* parent, int iconSize, Qt::ToolButtonStyle style) {
    auto* b = new QToolButton(parent);
    b->setText(c.label);
    b->setToolTip(commandTip(c.label, c.tooltip));
    b->setIcon(ribbonIcon(c.icon));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setToolButtonStyle(style);
    b->setAutoRaise(true);
    return b;
}

} // namespace

QWidget* Ribbon::buildControl(const ControlSpec& c, QWidget* parent) {
    const int id = c.id;
    // A command that also sits in a menu names the menu entry's keys.
    const MenuEntry* entry = description.menuEntry(id);
    // The tip is built once here and reaches most kinds through the common setToolTip at the end;
    // combos set it themselves, and a captioned combo also puts it on its wrapper before returning
    // early.
    const QString tip = commandTip(c.label, c.tooltip, entry ? entry->shortcut : QKeySequence());
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::LargeButton: {
        // Large buttons use a 32-pixel icon with the label beneath; small buttons below use 16
        // pixels beside the label and are fixed to the ribbon row height.
        auto* b = imageButton(c, parent, 32, Qt::ToolButtonTextUnderIcon);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
        w = b;
        break;
    }
    case ControlKind::SmallButton: {
        auto* b = imageButton(c, parent, 16, Qt::ToolButtonTextBesideIcon);
        b->setFixedHeight(kRibbonRowHeight);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
        w = b;
        break;
    }
    case ControlKind::ImageToggle:
    case ControlKind::ImageRadio: {
        // Toggle and radio kinds share one path; the button is not made checkable here, so a click
        // only emits the id and its highlighted look is set from outside.
        auto* b = imageButton(c, parent, 18, Qt::ToolButtonIconOnly);
        b->setFixedSize(kRibbonRowHeight, kRibbonRowHeight);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
        w = b;
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = new QCheckBox(c.label, parent);
        // The command decides the state; the box shows what the command table says.
        connect(b, &QCheckBox::clicked, this, [this, id, b] {
            // clicked arrives after the box has already toggled, so flipping it back restores the
            // old state; without this the box would change ahead of the command.
            b->setChecked(!b->isChecked());
            emit commandTriggered(id);
        });
        b->setFocusPolicy(Qt::TabFocus);
        w = b;
        break;
    }
    case ControlKind::NumberEdit: {
        auto* e = new NumberEdit(c.label, c.min, c.max, c.initial, c.width, parent);
        // A committed number goes through applied, which passes handBack on as keysHandedBack.
        connect(e, &NumberEdit::committed, this, [this, id](bool handBack) { applied(id, handBack); });
        w = e;
        break;
    }
    case ControlKind::TextEdit: {
        // Caption and edit share a row box, and that box, not the line edit, is what controls
        // holds under the id; the object names "caption" and "edit" tell the two children apart.
        auto* box = new QWidget(parent);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto* label = new QLabel(c.label, box);
        label->setObjectName(QStringLiteral("caption"));
        row->addWidget(label);
        auto* e = new QLineEdit(c.initialText, box);
        e->setObjectName(QStringLiteral("edit"));
        e->setFixedWidth(c.width);
        if (c.digitsOnly) acceptDigitsOnly(e);
        row->addWidget(e);
        row->addStretch();
        // The watcher is built on the edit and reports a commit with the same handBack flag as
        // NumberEdit, so both edit kinds end in applied.
        auto* watcher = new TypedValueWatcher(e);
        connect(watcher, &TypedValueWatcher::committed, this,
                [this, id](bool handBack) { applied(id, handBack); });
        w = box;
        break;
    }
    case ControlKind::Slider: {
        auto* s = new LabeledSlider(c.label, c.min, c.max, c.initial, c.width, parent);
        // valueChanged fires on every step of a drag, not only on release, so the command runs for
        // each intermediate value.
        connect(s->slider(), &QSlider::valueChanged, this, [this, id] { emit commandTriggered(id); });
        s->slider()->setFocusPolicy(Qt::TabFocus);
        w = s;
        break;
    }
    case ControlKind::Combo:
    case ControlKind::EditCombo:
    case ControlKind::FontCombo: {
        // A font combo lists the fonts itself, so c.items is added only for the other two kinds;
        // only the plain Combo stays non-editable.
        QComboBox* box = c.kind == ControlKind::FontCombo ? new QFontComboBox(parent) : new QComboBox(parent);
        if (c.kind != ControlKind::FontCombo) box->addItems(c.items);
        box->setEditable(c.kind != ControlKind::Combo);
        // A typed value is applied, not added to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        // Width 0, the default, lets the box size to its entries; the page-size list sets 160, the
        // text-size combo 56.
        if (c.width > 0)
            box->setFixedWidth(c.width);
        else
            box->setSizeAdjustPolicy(QComboBox::AdjustToContents); // the longest entry shows whole
        if (!c.initialText.isEmpty()) box->setCurrentText(c.initialText);
        box->setMaxVisibleItems(c.kind == ControlKind::Combo ? 23 : 16);
        box->setToolTip(tip);
        // A plain list takes the keys only from Tab; a click chooses and leaves them with the page.
        if (c.kind == ControlKind::Combo) box->setFocusPolicy(Qt::TabFocus);
        // activated fires only on a user choice, not when the index is set from code, so
        // refreshing the ribbon does not run the command again.
        connect(box, &QComboBox::activated, this, [this, id] { applied(id, true); });
        // Only what the pointer or the keys reach in the open list, not the entry it opens on.
        connect(box, &QComboBox::highlighted, this, [this, id, box](int i) {
            if (box->view()->isVisible()) emit itemHighlighted(id, box->itemText(i));
        });
        // The watcher reports the popup closing, so listeners can end the preview that
        // itemHighlighted started.
        connect(new PopupDismissWatcher(box), &PopupDismissWatcher::dismissed, this,
                [this, id] { emit previewDismissed(id); });
        // Only the editable kinds have a line edit; Return there applies the typed value as a list
        // choice would.
        if (box->lineEdit())
            connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, id] { applied(id, true); });
        // Without a label the bare box is the control. With one, the box moves into a captioned
        // row; controls still maps the id to the box, and the early return skips the common tail,
        // which would register the wrapper instead.
        if (c.label.isEmpty()) {
            w = box;
        } else {
            auto* wrap = new QWidget(parent);
            auto* row = new QHBoxLayout(wrap);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(4);
            auto* label = new QLabel(c.label, wrap);
            label->setObjectName(QStringLiteral("caption"));
            row->addWidget(label);
            box->setParent(wrap);
            row->addWidget(box);
            wrap->setToolTip(tip);
            controls.insert(id, box);
            return wrap;
        }
        break;
    }
    case ControlKind::ColorButton: {
        // automaticColor is a QRgb with alpha in the top byte; fromRgba keeps that alpha.
        auto* b = new ColorButton(c.label, QColor::fromRgba(c.automaticColor), parent);
        b->setFixedHeight(kRibbonRowHeight);
        // chosen commits the colour; highlighted and dismissed only drive the live preview.
        connect(b, &ColorButton::chosen, this, [this, id] { emit commandTriggered(id); });
        connect(b, &ColorButton::highlighted, this,
                [this, id](QColor col) { emit colorHighlighted(id, col); });
        connect(b, &ColorButton::dismissed, this, [this, id] { emit previewDismissed(id); });
        w = b;
        break;
    }
    case ControlKind::Gallery: {
        auto* g = new GalleryButton(c.label, ribbonIcon(c.icon), parent);
        connect(g, &GalleryButton::chosen, this, [this, id] { emit commandTriggered(id); });
        w = g;
        break;
    }
    }
    // Common tail for each kind that breaks out of the switch; QMap::insert replaces any control
    // already stored under the same id.
    w->setToolTip(tip);
    controls.insert(id, w);
    return w;
}

// Commit path for edits and combos: the command always runs, and handBack, true for a combo choice
// or Return, also emits keysHandedBack.
void Ribbon::applied(int id, bool handBack) {
    emit commandTriggered(id);
    if (handBack) emit keysHandedBack();
}

} // namespace tessaly
