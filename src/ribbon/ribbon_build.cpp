// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/ribbon.h"

#include "ribbon/ribbon_controls.h"
#include "ribbon/ribbon_icons.h"
#include "ribbon/ribbon_panel.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QToolButton>

#include <algorithm>

// The ribbon's controls, one kind at a time, each reporting its command id.
namespace tessaly {

namespace {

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

QString plainName(QString label) {
    label.remove(QLatin1Char('&'));
    if (label.endsWith(QLatin1Char(':'))) label.chop(1);
    return label.trimmed();
}

// Names every part of a control that takes the focus for assistive technology and makes its
// caption the buddy of its field: the name is the label (or, for the label-less font and size
// boxes, the name the description gives), the description what the command does.
void describeControl(QWidget* w, const ControlSpec& c) {
    QString name = plainName(c.label);
    if (name.isEmpty()) name = c.name;
    QList<QWidget*> parts = w->findChildren<QWidget*>();
    parts.prepend(w);
    QWidget* field = nullptr;
    for (QWidget* part : parts) {
        // Popups (palettes, galleries, lists) are windows of their own with their own names.
        if (!(part->focusPolicy() & Qt::TabFocus) || part->window() != w->window()) continue;
        if (auto* arrow = qobject_cast<QToolButton*>(part); arrow && arrow->arrowType() != Qt::NoArrow) {
            part->setAccessibleName(arrow->arrowType() == Qt::UpArrow ? Ribbon::tr("%1: one more").arg(name)
                                                                      : Ribbon::tr("%1: one less").arg(name));
            continue;
        }
        if (part->accessibleName().isEmpty()) part->setAccessibleName(name);
        if (part->accessibleDescription().isEmpty()) part->setAccessibleDescription(c.tooltip);
        if (!field) field = part;
    }
    if (QLabel* caption = controlCaption(w); caption && field) caption->setBuddy(field);
}

} // namespace

void Ribbon::nameUnnamedControls() {
    for (QWidget* w : findChildren<QWidget*>()) {
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->accessibleName().isEmpty()) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
        if (face && !face->text(QAccessible::Name).isEmpty()) continue;
        // The tooltip reads "Name (keys): what it does".
        const QString tip = w->toolTip();
        w->setAccessibleName(tip.section(QStringLiteral(": "), 0, 0).section(QStringLiteral(" ("), 0, 0));
        if (w->accessibleDescription().isEmpty())
            w->setAccessibleDescription(tip.section(QStringLiteral(": "), 1));
    }
}

QWidget* Ribbon::buildControl(const ControlSpec& c, QWidget* parent) {
    const int id = c.id;
    // A command that also sits in a menu names the menu entry's keys.
    const MenuEntry* entry = description.menuEntry(id);
    const QString tip = commandTip(c.label, c.tooltip, entry ? entry->shortcut : QKeySequence());
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::LargeButton: {
        auto* b = imageButton(c, parent, 32, Qt::ToolButtonTextUnderIcon);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id, value(id)); });
        w = b;
        break;
    }
    case ControlKind::SmallButton: {
        auto* b = imageButton(c, parent, 16, Qt::ToolButtonTextBesideIcon);
        b->setFixedHeight(kRibbonRowHeight);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id, value(id)); });
        w = b;
        break;
    }
    case ControlKind::ImageToggle:
    case ControlKind::ImageRadio: {
        auto* b = imageButton(c, parent, 18, Qt::ToolButtonIconOnly);
        b->setFixedSize(kRibbonRowHeight, kRibbonRowHeight);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id, value(id)); });
        w = b;
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = new QCheckBox(c.label, parent);
        // The command decides the state; the box shows what the command table says.
        connect(b, &QCheckBox::clicked, this, [this, id, b] {
            b->setChecked(!b->isChecked());
            emit commandTriggered(id, value(id));
        });
        b->setFocusPolicy(Qt::TabFocus);
        w = b;
        break;
    }
    case ControlKind::NumberEdit: {
        auto* e = new NumberEdit(c.label, c.min, c.max, c.initial, c.width, parent);
        connect(e, &NumberEdit::committed, this, [this, id](bool handBack) { applied(id, handBack); });
        w = e;
        break;
    }
    case ControlKind::TextEdit: {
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
        auto* watcher = new TypedValueWatcher(e);
        connect(watcher, &TypedValueWatcher::committed, this,
                [this, id](bool handBack) { applied(id, handBack); });
        w = box;
        break;
    }
    case ControlKind::Slider: {
        auto* s = new LabeledSlider(c.label, c.min, c.max, c.initial, c.width, parent);
        connect(s->slider(), &QSlider::valueChanged, this,
                [this, id] { emit commandTriggered(id, value(id)); });
        s->slider()->setFocusPolicy(Qt::TabFocus);
        w = s;
        break;
    }
    case ControlKind::Combo:
    case ControlKind::EditCombo:
    case ControlKind::FontCombo: {
        QComboBox* box = c.kind == ControlKind::FontCombo ? new QFontComboBox(parent) : new QComboBox(parent);
        if (c.kind != ControlKind::FontCombo) box->addItems(c.items);
        for (size_t i = 0; i < c.itemValues.size() && int(i) < box->count(); ++i) {
            box->setItemData(int(i), c.itemValues[i]);
            if (c.itemValues[i] >= 0) continue;
            // A heading: shown in bold, never chosen.
            if (auto* model = qobject_cast<QStandardItemModel*>(box->model()))
                if (QStandardItem* heading = model->item(int(i))) {
                    heading->setFlags(heading->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
                    QFont bold = heading->font();
                    bold.setBold(true);
                    heading->setFont(bold);
                }
        }
        box->setEditable(c.kind != ControlKind::Combo);
        // A typed value is applied, not added to the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        if (c.width > 0)
            box->setFixedWidth(c.width);
        else
            box->setSizeAdjustPolicy(QComboBox::AdjustToContents); // the longest entry shows whole
        if (!c.initialText.isEmpty()) box->setCurrentText(c.initialText);
        box->setMaxVisibleItems(c.kind == ControlKind::Combo ? 23 : 16);
        box->setToolTip(tip);
        // A plain list takes the keys only from Tab; a click chooses and leaves them with the page.
        if (c.kind == ControlKind::Combo) box->setFocusPolicy(Qt::TabFocus);
        connect(box, &QComboBox::activated, this, [this, id] { applied(id, true); });
        // Only what the pointer or the keys reach in the open list, not the entry it opens on.
        connect(box, &QComboBox::highlighted, this, [this, id, box](int i) {
            if (box->view()->isVisible()) emit itemHighlighted(id, box->itemText(i));
        });
        connect(new PopupDismissWatcher(box), &PopupDismissWatcher::dismissed, this,
                [this, id] { emit previewDismissed(id); });
        if (box->lineEdit())
            connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, id] { applied(id, true); });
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
            describeControl(wrap, c);
            return wrap;
        }
        break;
    }
    case ControlKind::ColorButton: {
        auto* b = new ColorButton(c.label, QColor::fromRgba(c.automaticColor), parent);
        b->setFixedHeight(kRibbonRowHeight);
        connect(b, &ColorButton::chosen, this, [this, id] { emit commandTriggered(id, value(id)); });
        connect(b, &ColorButton::highlighted, this,
                [this, id](QColor col) { emit colorHighlighted(id, col); });
        connect(b, &ColorButton::dismissed, this, [this, id] { emit previewDismissed(id); });
        w = b;
        break;
    }
    case ControlKind::Gallery: {
        auto* g = new GalleryButton(c.label, ribbonIcon(c.icon), parent);
        connect(g, &GalleryButton::chosen, this, [this, id] { emit commandTriggered(id, value(id)); });
        w = g;
        break;
    }
    }
    w->setToolTip(tip);
    controls.insert(id, w);
    describeControl(w, c);
    return w;
}

QVariant Ribbon::value(int id) {
    QWidget* w = controls.value(id);
    const ControlSpec* described = description.control(id);
    if (!w || !described) return {};
    switch (described->kind) {
    case ControlKind::CheckBox:
        // The box shows the state in force; using it asks for the other one.
        return !isControlChecked(id);
    case ControlKind::NumberEdit: {
        // The nearest value the control takes: a count typed too large is the largest count,
        // never the smallest (which would empty the page).
        const int number = std::clamp(leadingNumber(text(id)), described->min, described->max);
        setText(id, QString::number(number));
        return number;
    }
    case ControlKind::TextEdit:
        return described->digitsOnly ? QVariant(leadingNumber(text(id))) : QVariant(text(id));
    case ControlKind::Slider:
        return position(id);
    case ControlKind::Combo:
        return currentIndex(id);
    case ControlKind::EditCombo:
    case ControlKind::FontCombo:
        return text(id);
    case ControlKind::ColorButton:
        return color(id);
    case ControlKind::Gallery:
        return currentIndex(id);
    default:
        return {};
    }
}

void Ribbon::applied(int id, bool handBack) {
    emit commandTriggered(id, value(id));
    if (handBack) emit keysHandedBack();
}

} // namespace tessaly
