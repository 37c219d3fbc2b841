/*
 * Builds a tabbed toolbar from a RibbonDescription and turns every user action on it into one
 * signal, commandTriggered(id). The constructor lays out the tab row and one page of panels per
 * tab. buildPanel places controls on a three-row grid, and buildControl creates each widget and
 * registers it in `controls` under its command id. Menus register their QActions in `actions`. The
 * accessors look a control up by id and cast it to the kind they expect, returning an empty or
 * zero value when the id or kind does not match. refreshStates pulls enabled and checked states
 * from a CommandTable, so the table decides those states, not the widgets.
 */
#include "shell/ribbon.h"

#include "shell/command_table.h"
#include "shell/ribbon_controls.h"
#include "shell/ribbon_icons.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace tessaly {

namespace {

// Every panel stacks three rows of small controls; tall controls span all three.
constexpr int kRowHeight = 24;

// Large buttons and galleries are the controls that take a whole column of three rows.
bool isTall(ControlKind k) {
    return k == ControlKind::LargeButton || k == ControlKind::Gallery;
}

// Shared by all image-button kinds. The label is used as the tooltip when none is given, and
// autoRaise keeps the button flat until the pointer is over it.
QToolButton* imageButton(const ControlSpec& c, QWidget* parent, int iconSize, Qt::ToolButtonStyle style) {
    auto* b = new QToolButton(parent);
    b->setText(c.label);
    b->setToolTip(c.tooltip.isEmpty() ? c.label : c.tooltip);
    b->setIcon(ribbonIcon(c.icon, iconSize));
    b->setIconSize(QSize(iconSize, iconSize));
    b->setToolButtonStyle(style);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Everything is built up front from the description. Afterwards only the tab bar and the page
// stack change, and they are linked so that clicking a tab shows its page.
Ribbon::Ribbon(const RibbonDescription& d, QWidget* parent)
    : QWidget(parent)
    , description(d) {
    setObjectName(QStringLiteral("Ribbon"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(0);

    // Tab row: application button, quick-access bar, tabs, then the looks menu, Help, About.
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* appButton = new QToolButton(this);
    appButton->setObjectName(QStringLiteral("ApplicationButton"));
    appButton->setIcon(ribbonIcon(QStringLiteral("app"), 28));
    appButton->setIconSize(QSize(28, 28));
    appButton->setToolTip(tr("Application menu (F)"));
    appButton->setPopupMode(QToolButton::InstantPopup);
    appButton->setMenu(buildMenu(d.applicationMenu, appButton));
    row->addWidget(appButton);
    for (int id : d.quickAccess) {
        auto* quick = new QToolButton(this);
        quick->setIcon(ribbonIcon(QStringLiteral("save"), 16));
        quick->setToolTip(tr("Save as image"));
        quick->setAutoRaise(true);
        connect(quick, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
        // A quick-access button emits the same command id as its menu entry but is stored under
        // the negated id, so its key cannot collide with a panel control of that id. refreshStates
        // turns the key back into the id.
        controls.insert(-id, quick); // quick-access twin of a menu command
        row->addWidget(quick);
    }
    tabs = new QTabBar(this);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    for (const TabSpec& t : d.tabs)
        tabs->addTab(t.caption);
    row->addWidget(tabs);
    row->addStretch();
    auto* looks = new QToolButton(this);
    looks->setText(d.looksMenu.label);
    looks->setPopupMode(QToolButton::InstantPopup);
    looks->setAutoRaise(true);
    looks->setMenu(buildMenu(d.looksMenu.children, looks, true));
    row->addWidget(looks);
    for (const MenuEntry& e : d.rightButtons) {
        auto* b = new QToolButton(this);
        b->setText(e.label);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, [this, id = e.id] { emit commandTriggered(id); });
        controls.insert(e.id, b);
        row->addWidget(b);
    }
    outer->addLayout(row);

    pages = new QStackedWidget(this);
    for (const TabSpec& t : d.tabs) {
        auto* page = new QWidget(pages);
        auto* panels = new QHBoxLayout(page);
        panels->setContentsMargins(2, 2, 2, 2);
        panels->setSpacing(2);
        for (const PanelSpec& p : t.panels)
            panels->addWidget(buildPanel(p));
        panels->addStretch();
        pages->addWidget(page);
    }
    // Three control rows plus 30 pixels for the caption row and margins: 3 × 24 + 30 = 102.
    pages->setFixedHeight(3 * kRowHeight + 30);
    outer->addWidget(pages);
    connect(tabs, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
}

// Controls fill the grid column by column, three small ones per column. A tall control starts a
// fresh column if the current one is partly filled, and it spans rows 0 to 2. Example: small,
// small, tall, small puts the two small ones at (0,0) and (1,0), the tall one in column 1 and the
// last small one at (0,2). The caption then spans the three columns used, in row 3.
QWidget* Ribbon::buildPanel(const PanelSpec& panel) {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("RibbonPanel"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(4, 2, 4, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    int column = 0, rowInColumn = 0;
    for (const ControlSpec& c : panel.controls) {
        QWidget* w = buildControl(c, frame);
        w->setFixedHeight(isTall(c.kind) ? 3 * kRowHeight : kRowHeight);
        if (isTall(c.kind)) {
            if (rowInColumn > 0) ++column;
            grid->addWidget(w, 0, column++, 3, 1, Qt::AlignTop);
            rowInColumn = 0;
        } else {
            grid->addWidget(w, rowInColumn, column, Qt::AlignLeft | Qt::AlignVCenter);
            if (++rowInColumn == 3) {
                rowInColumn = 0;
                ++column;
            }
        }
    }
    // Counts a partly filled last column so the caption spans it; std::max gives an empty panel a
    // span of one.
    if (rowInColumn > 0) ++column;
    auto* caption = new QLabel(panel.caption, frame);
    caption->setObjectName(QStringLiteral("RibbonPanelCaption"));
    caption->setAlignment(Qt::AlignCenter);
    grid->addWidget(caption, 3, 0, 1, std::max(column, 1));
    return frame;
}

// Creates the widget for one control kind, connects its user action to commandTriggered(id) and
// registers it under the id, so the accessors below can find it.
QWidget* Ribbon::buildControl(const ControlSpec& c, QWidget* parent) {
    const int id = c.id;
    QWidget* w = nullptr;
    switch (c.kind) {
    case ControlKind::LargeButton: {
        auto* b = imageButton(c, parent, 32, Qt::ToolButtonTextUnderIcon);
        b->setMinimumWidth(56);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
        w = b;
        break;
    }
    case ControlKind::SmallButton: {
        auto* b = imageButton(c, parent, 16, Qt::ToolButtonTextBesideIcon);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
        w = b;
        break;
    }
    case ControlKind::ImageToggle:
    case ControlKind::ImageRadio: {
        auto* b = imageButton(c, parent, 18, Qt::ToolButtonIconOnly);
        connect(b, &QToolButton::clicked, this, [this, id] { emit commandTriggered(id); });
        w = b;
        break;
    }
    case ControlKind::CheckBox: {
        auto* b = new QCheckBox(c.label, parent);
        // The command decides the state; the box shows what the command table says.
        connect(b, &QCheckBox::clicked, this, [this, id, b] {
            b->setChecked(!b->isChecked());
            emit commandTriggered(id);
        });
        w = b;
        break;
    }
    case ControlKind::NumberEdit: {
        auto* e = new NumberEdit(c.label, c.min, c.max, c.initial, c.width, parent);
        connect(e, &NumberEdit::committed, this, [this, id] { emit commandTriggered(id); });
        w = e;
        break;
    }
    case ControlKind::TextEdit: {
        auto* box = new QWidget(parent);
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(c.label, box);
        label->setMinimumWidth(48);
        row->addWidget(label);
        auto* e = new QLineEdit(c.initialText, box);
        // The object name "edit" is how text() and setText() find the line edit inside this
        // wrapper.
        e->setObjectName(QStringLiteral("edit"));
        e->setFixedWidth(c.width);
        row->addWidget(e);
        connect(e, &QLineEdit::returnPressed, this, [this, id] { emit commandTriggered(id); });
        w = box;
        break;
    }
    case ControlKind::Slider: {
        auto* s = new LabeledSlider(c.label, c.min, c.max, c.initial, c.width, parent);
        // Every value change triggers the command, whether dragged or stepped. setPosition blocks
        // these signals, so a value set from code does not trigger it.
        connect(s->slider(), &QSlider::valueChanged, this, [this, id] { emit commandTriggered(id); });
        w = s;
        break;
    }
    case ControlKind::Combo:
    case ControlKind::EditCombo:
    case ControlKind::FontCombo: {
        QComboBox* box = c.kind == ControlKind::FontCombo ? new QFontComboBox(parent) : new QComboBox(parent);
        if (c.kind != ControlKind::FontCombo) box->addItems(c.items);
        // Plain combos are read-only. Edit and font combos accept typing, and Return in their line
        // edit also triggers the command.
        box->setEditable(c.kind != ControlKind::Combo);
        if (c.width > 0) box->setFixedWidth(c.width);
        if (!c.initialText.isEmpty()) box->setCurrentText(c.initialText);
        box->setMaxVisibleItems(c.kind == ControlKind::Combo ? 23 : 16);
        // activated fires only for user choices, so calling setCurrentIndex from code does not
        // trigger the command.
        connect(box, &QComboBox::activated, this, [this, id] { emit commandTriggered(id); });
        if (box->lineEdit())
            connect(box->lineEdit(), &QLineEdit::returnPressed, this,
                    [this, id] { emit commandTriggered(id); });
        if (c.label.isEmpty()) {
            w = box;
        } else {
            auto* wrap = new QWidget(parent);
            auto* row = new QHBoxLayout(wrap);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(new QLabel(c.label, wrap));
            box->setParent(wrap);
            row->addWidget(box);
            w = wrap;
            // The combo, not its wrapper, is registered so that text() and currentIndex() can cast
            // it. Returning here skips the registration at the end, which would store the wrapper
            // instead.
            controls.insert(id, box);
            return wrap;
        }
        break;
    }
    case ControlKind::ColorButton: {
        auto* b = new ColorButton(c.label, QColor::fromRgba(c.automaticColor), parent);
        connect(b, &ColorButton::chosen, this, [this, id] { emit commandTriggered(id); });
        connect(b, &ColorButton::highlighted, this,
                [this, id](QColor col) { emit colorHighlighted(id, col); });
        w = b;
        break;
    }
    case ControlKind::Gallery: {
        auto* g = new GalleryButton(c.label, ribbonIcon(c.icon, 32), parent);
        connect(g, &GalleryButton::chosen, this, [this, id] { emit commandTriggered(id); });
        w = g;
        break;
    }
    }
    controls.insert(id, w);
    return w;
}

QMenu* Ribbon::buildMenu(const std::vector<MenuEntry>& entries, QWidget* parent, bool checkable) {
    auto* menu = new QMenu(parent);
    for (const MenuEntry& e : entries)
        addMenuAction(menu, e, checkable);
    return menu;
}

// An entry with children becomes a submenu whose own action is registered under the entry's id. A
// childless entry with id 0 becomes a section header and is not registered. Every other entry
// becomes an action that emits its id. `checkable` is passed down into submenus.
void Ribbon::addMenuAction(QMenu* menu, const MenuEntry& e, bool checkable) {
    if (!e.children.empty()) {
        QMenu* sub = menu->addMenu(e.label);
        QAction* own = sub->menuAction();
        own->setData(e.id);
        actions.insert(e.id, own);
        for (const MenuEntry& child : e.children)
            addMenuAction(sub, child, checkable);
        return;
    }
    if (e.id == 0) {
        menu->addSection(e.label);
        return;
    }
    QAction* a = menu->addAction(e.label);
    a->setCheckable(checkable);
    actions.insert(e.id, a);
    connect(a, &QAction::triggered, this, [this, id = e.id] { emit commandTriggered(id); });
}

// Number edits are tested before combos, and any other registered widget is searched for a child
// named "edit". An unknown id, or a control without text, gives an empty string.
QString Ribbon::text(int id) const {
    QWidget* w = controls.value(id);
    if (auto* n = qobject_cast<NumberEdit*>(w)) return n->edit()->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    if (w)
        if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("edit"))) return e->text();
    return {};
}

void Ribbon::setText(int id, const QString& text) {
    QWidget* w = controls.value(id);
    if (auto* n = qobject_cast<NumberEdit*>(w)) {
        n->edit()->setText(text);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        c->setCurrentText(text);
    } else if (w) {
        if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("edit"))) e->setText(text);
    }
}

int Ribbon::position(int id) const {
    // Returns 0 for an id that is not a slider, which looks the same as a slider set to 0.
    if (auto* s = qobject_cast<LabeledSlider*>(controls.value(id))) return s->slider()->value();
    return 0;
}

void Ribbon::setPosition(int id, int value) {
    if (auto* s = qobject_cast<LabeledSlider*>(controls.value(id))) {
        const QSignalBlocker block(s->slider());
        s->slider()->setValue(value);
    }
}

int Ribbon::currentIndex(int id) const {
    QWidget* w = controls.value(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentIndex();
    if (auto* g = qobject_cast<GalleryButton*>(w)) return g->currentIndex();
    return -1;
}

// A combo's index is set without a blocker, because activated fires only for user choices. The
// gallery's signals are blocked while its choice is set.
void Ribbon::setCurrentIndex(int id, int index) {
    QWidget* w = controls.value(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setCurrentIndex(index);
    if (auto* g = qobject_cast<GalleryButton*>(w)) {
        const QSignalBlocker block(g);
        g->choose(index);
    }
}

QColor Ribbon::color(int id) const {
    if (auto* b = qobject_cast<ColorButton*>(controls.value(id))) return b->color();
    return {};
}

void Ribbon::setColor(int id, QColor color) {
    if (auto* b = qobject_cast<ColorButton*>(controls.value(id))) b->setColor(color);
}

// Needs both a tool button and its spec, whose icon is redrawn in the on or off look. The state is
// remembered for isImageOn, which reports false for an id that was never set.
void Ribbon::setImageOn(int id, bool on) {
    auto* b = qobject_cast<QToolButton*>(controls.value(id));
    const ControlSpec* control = description.control(id);
    if (!b || !control) return;
    imageOn[id] = on;
    b->setIcon(ribbonIcon(control->icon, b->iconSize().width(), on));
    b->update();
}

bool Ribbon::isImageOn(int id) const {
    return imageOn.value(id, false);
}

void Ribbon::setGalleryImages(int id, const std::vector<QImage>& images) {
    if (auto* g = qobject_cast<GalleryButton*>(controls.value(id))) g->setImages(images);
}

// Every control and every leaf menu action is enabled by its command. Check boxes and actions take
// a checked state only when the command reports one; otherwise they keep their current state.
void Ribbon::refreshStates(const CommandTable& table) {
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        // Negative keys are quick-access twins, so both buttons of one command share its state.
        const int id = it.key() < 0 ? -it.key() : it.key();
        it.value()->setEnabled(table.isEnabled(id));
        if (auto* box = qobject_cast<QCheckBox*>(it.value()))
            if (const auto checked = table.isChecked(id)) box->setChecked(*checked);
    }
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        QAction* a = it.value();
        if (a->menu()) continue; // a submenu opens whatever its entries say
        a->setEnabled(table.isEnabled(it.key()));
        if (const auto checked = table.isChecked(it.key())) a->setChecked(*checked);
    }
}

// False for an unknown id as well as for a disabled control.
bool Ribbon::isControlEnabled(int id) const {
    QWidget* w = controls.value(id);
    return w && w->isEnabled();
}

bool Ribbon::isControlChecked(int id) const {
    auto* box = qobject_cast<QCheckBox*>(controls.value(id));
    return box && box->isChecked();
}

} // namespace tessaly
