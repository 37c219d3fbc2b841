// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/ribbon.h"

#include "ribbon/command_table.h"
#include "ribbon/ribbon_controls.h"
#include "ribbon/ribbon_icons.h"
#include "ribbon/ribbon_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace tessaly {

namespace {

// Used both as the tab row's spacing and in tabRowWidth's sum, so the measured width matches the
// laid-out width.
constexpr int kTabRowSpacing = 4;

// A menu heading that the menu sizes itself to, unlike a section, whose text a narrow menu cuts.
QAction* headingAction(const QString& text, QMenu* menu) {
    auto* label = new QLabel(text, menu);
    label->setObjectName(QStringLiteral("RibbonMenuHeading"));
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setContentsMargins(8, 4, 8, 4);
    // A disabled widget action cannot be triggered or highlighted, so the heading is skipped by
    // the keyboard and clicks.
    auto* action = new QWidgetAction(menu);
    action->setDefaultWidget(label);
    action->setEnabled(false);
    menu->addAction(action);
    return action;
}

// The icon a collapsed panel shows: its first pictured control's, else a generic one.
QIcon panelIcon(const PanelDescription& panel) {
    // Controls are checked in description order, so the first control that has an icon name
    // decides.
    for (const ControlSpec& c : panel.controls)
        if (!c.icon.isEmpty()) return ribbonIcon(c.icon);
    return ribbonIcon(QStringLiteral("app"));
}

} // namespace

// Only a reference to the description is kept, so the description must outlive the ribbon;
// makeAction and setImageOn read it later.
Ribbon::Ribbon(const RibbonDescription& d, QWidget* parent)
    : QWidget(parent)
    , description(d) {
    setObjectName(QStringLiteral("Ribbon"));
    setAttribute(Qt::WA_StyledBackground);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 2, 4, 2);
    outer->setSpacing(0);
    // Must come after the outer layout is set, because buildTabRow appends its row through
    // layout(); that also puts the tab row above the pages.
    buildTabRow(d);

    pages = new QStackedWidget(this);
    for (const TabSpec& t : d.tabs)
        pages->addWidget(buildPage(t));
    // Every page has the same fixed height, three control rows plus 30 pixels, so switching tabs
    // never moves what lies below the ribbon.
    pages->setFixedHeight(3 * kRibbonRowHeight + 30);
    outer->addWidget(pages);
    // Tabs and pages are both added in the order of d.tabs, so a tab's index is also its page's
    // index.
    connect(tabs, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    // F10 puts the focus on the tabs, as in other ribbons and menu bars; the arrows then pick a
    // tab and Tab walks into its panels.
    auto* toTabs = new QAction(this);
    toTabs->setShortcut(QKeySequence(Qt::Key_F10));
    connect(toTabs, &QAction::triggered, this, [this] { tabs->setFocus(Qt::ShortcutFocusReason); });
    addAction(toTabs);
    tabs->setAccessibleName(tr("Ribbon tabs"));
    // Runs last, once every button it looks at exists.
    nameUnnamedControls();
}

void Ribbon::buildTabRow(const RibbonDescription& d) {
    auto* row = new QHBoxLayout;
    row->setSpacing(kTabRowSpacing);
    appButton = new QToolButton(this);
    appButton->setObjectName(QStringLiteral("ApplicationButton"));
    appButton->setIcon(ribbonIcon(QStringLiteral("app")));
    appButton->setIconSize(QSize(28, 28));
    appButton->setPopupMode(QToolButton::InstantPopup);
    // Building the application menu creates, through makeAction, the actions that the quick-access
    // buttons below look up by id, so the menu must be built first.
    appMenu = buildMenu(d.applicationMenu, appButton);
    appButton->setMenu(appMenu);
    auto* openMenu = new QAction(this);
    // Alt+F opens the application menu; the action belongs to the ribbon, so the shortcut works
    // while the menu is closed.
    openMenu->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
    connect(openMenu, &QAction::triggered, appButton, &QToolButton::showMenu);
    addAction(openMenu);
    appButton->setToolTip(commandTip(tr("Application menu"), tr("save, print, set the wallpaper or quit"),
                                     openMenu->shortcut()));
    row->addWidget(appButton);
    tabRowStart << appButton;
    // A quick-access id with no action made so far gets a null default action from QMap::value.
    for (int id : d.quickAccess) {
        auto* quick = new QToolButton(this);
        quick->setDefaultAction(actions.value(id));
        quick->setToolButtonStyle(Qt::ToolButtonIconOnly);
        quick->setAutoRaise(true);
        row->addWidget(quick);
        tabRowStart << quick;
    }
    tabs = new QTabBar(this);
    tabs->setDrawBase(false);
    tabs->setExpanding(false);
    // No scroll buttons and no eliding, so the bar's size hint is the full width of all captions,
    // which tabRowWidth relies on.
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    for (const TabSpec& t : d.tabs)
        tabs->addTab(t.caption);
    row->addWidget(tabs);
    row->addStretch();

    looksGroup = new QActionGroup(this);
    // Checking one look unchecks the others.
    looksGroup->setExclusive(true);
    auto* looks = new QToolButton(this);
    looks->setText(d.looksMenu.label);
    looks->setToolTip(commandTip(d.looksMenu.label, tr("choose the window's look")));
    looks->setPopupMode(QToolButton::InstantPopup);
    looks->setAutoRaise(true);
    QMenu* looksMenu = buildMenu(d.looksMenu.children, looks);
    looksMenu->setTitle(d.looksMenu.label);
    looks->setMenu(looksMenu);
    // Only entries that buildMenu turned into actions can be made checkable; submenus and headings
    // are skipped.
    for (const MenuEntry& e : d.looksMenu.children)
        if (QAction* a = actions.value(e.id)) {
            a->setCheckable(true);
            looksGroup->addAction(a);
        }
    row->addWidget(looks);
    tabRowEnd << looks;
    // Holds the same looks menu and the same actions as the right-hand buttons, so the folded form
    // triggers and shows the same commands and states.
    auto* overflowMenu = new QMenu(this);
    overflowMenu->addMenu(looksMenu);
    overflowMenu->addSeparator();
    for (const MenuEntry& e : d.rightButtons) {
        QAction* a = makeAction(e);
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setAutoRaise(true);
        // Stored as controls too, and refreshStates skips them there because they also have an
        // action.
        controls.insert(e.id, b);
        row->addWidget(b);
        tabRowEnd << b;
        overflowMenu->addAction(a);
    }
    overflow = new QToolButton(this);
    overflow->setObjectName(QStringLiteral("RibbonOverflow"));
    overflow->setText(QStringLiteral("\u2026"));
    overflow->setToolTip(tr("More: the window's look, Help and About"));
    overflow->setPopupMode(QToolButton::InstantPopup);
    overflow->setAutoRaise(true);
    overflow->setMenu(overflowMenu);
    // Hidden until fitTabRow finds the row too narrow.
    overflow->hide();
    row->addWidget(overflow);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

RibbonPage* Ribbon::buildPage(const TabSpec& tab) {
    auto* page = new RibbonPage(pages);
    for (const PanelDescription& p : tab.panels) {
        std::vector<RibbonPanel::Item> items;
        for (const ControlSpec& c : p.controls)
            items.push_back({buildControl(c, page), c.kind, c.joinPrevious});
        page->addPanel(new RibbonPanel(p, std::move(items), panelIcon(p), page));
    }
    return page;
}

RibbonPage* Ribbon::page(int tab) const {
    return qobject_cast<RibbonPage*>(pages->widget(tab));
}

// Adds the margins, the tab bar, the left buttons and either the right buttons or the overflow
// button, plus one spacing between neighbours. With margins 4 + 4, tabs 300, an application button
// of 40, two quick buttons of 24 and three right buttons of 50, count is 7 and the width is 308 +
// 88 + 150 + 6 × 4 = 570; folded behind a 30-pixel overflow it is 308 + 88 + 30 + 4 × 4 = 442.
int Ribbon::tabRowWidth(bool folded) const {
    const QMargins m = layout()->contentsMargins();
    int total = m.left() + m.right() + tabs->sizeHint().width();
    int count = 1;
    for (QWidget* w : tabRowStart) {
        total += w->sizeHint().width();
        ++count;
    }
    if (folded) {
        total += overflow->sizeHint().width();
        ++count;
    } else {
        for (QToolButton* b : tabRowEnd) {
            total += b->sizeHint().width();
            ++count;
        }
    }
    return total + (count - 1) * kTabRowSpacing;
}

void Ribbon::fitTabRow() {
    // Measures the unfolded row even while it is folded, so the right buttons come back once the
    // full row fits again.
    const bool fold = tabRowWidth(false) > width();
    for (QToolButton* b : tabRowEnd)
        b->setVisible(!fold);
    overflow->setVisible(fold);
}

QSize Ribbon::minimumSizeHint() const {
    // The folded row is the narrowest the tab row can get, so it is the floor the ribbon may
    // shrink to; each page's minimum width plus the margins can raise it.
    int widest = tabRowWidth(true);
    const QMargins m = layout()->contentsMargins();
    for (int i = 0; i < pages->count(); ++i)
        widest = std::max(widest, pages->widget(i)->minimumSizeHint().width() + m.left() + m.right());
    return {widest, QWidget::minimumSizeHint().height()};
}

void Ribbon::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitTabRow();
}

QMenu* Ribbon::buildMenu(const std::vector<MenuEntry>& entries, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setToolTipsVisible(true);
    for (const MenuEntry& e : entries)
        addMenuEntry(menu, e);
    return menu;
}

// One action per id: an id seen again, for example in a second menu, reuses the first action along
// with its shortcut and connection.
QAction* Ribbon::makeAction(const MenuEntry& e) {
    if (QAction* existing = actions.value(e.id)) return existing;
    auto* a = new QAction(e.label, this);
    a->setShortcut(e.shortcut);
    a->setToolTip(commandTip(e.label, e.tooltip, e.shortcut));
    if (const ControlSpec* c = description.control(e.id); c && !c->icon.isEmpty())
        a->setIcon(ribbonIcon(c->icon));
    // Held by the ribbon too, so that the shortcut works while the menu is closed.
    addAction(a);
    actions.insert(e.id, a);
    // Menu commands report no value; the handler gets an empty QVariant.
    connect(a, &QAction::triggered, this, [this, id = e.id] { emit commandTriggered(id, {}); });
    return a;
}

// An entry with children becomes a submenu and takes no action of its own, even if it has an id;
// its children are added recursively.
void Ribbon::addMenuEntry(QMenu* menu, const MenuEntry& e) {
    if (!e.children.empty()) {
        QMenu* sub = menu->addMenu(e.label);
        sub->setToolTipsVisible(true);
        sub->menuAction()->setToolTip(commandTip(e.label, e.tooltip));
        for (const MenuEntry& child : e.children)
            addMenuEntry(sub, child);
        return;
    }
    if (e.id == kRecentDocumentsId) {
        menu->addSeparator();
        recentHeading = headingAction(e.label, menu);
        recentHeading->setVisible(false); // until there is a document to list
        return;
    }
    // Id 0 marks a plain heading and not a command, so it gets no action.
    if (e.id == 0) {
        headingAction(e.label, menu);
        return;
    }
    menu->addAction(makeAction(e));
}

// Does nothing if the application menu has no "Recent Documents" entry.
void Ribbon::setRecentDocuments(const QStringList& paths) {
    if (!recentHeading) return;
    for (QAction* a : recentEntries)
        delete a;
    recentEntries.clear();
    recentHeading->setVisible(!paths.isEmpty());
    // Entries go right under the heading, in the order given.
    const QList<QAction*> all = appMenu->actions();
    const qsizetype at = all.indexOf(recentHeading) + 1;
    // With no action after the heading, the null anchor makes insertAction append at the menu's
    // end.
    QAction* before = at < all.size() ? all[at] : nullptr;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        // Numbered from 1 with an ampersand, so the digit is the entry's mnemonic; the menu shows
        // only the file name and the tooltip shows the full path.
        auto* a =
            new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(paths[i]).fileName()), appMenu);
        a->setToolTip(paths[i]);
        connect(a, &QAction::triggered, this, [this, path = paths[i]] { emit recentDocumentChosen(path); });
        appMenu->insertAction(before, a);
        recentEntries << a;
    }
}

// NumberEdit is tried before the combo-box cast, and only then any child line edit named "edit"; a
// missing id or a widget without text answers an empty string.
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
    // Any id that is not a slider reads as 0.
    if (auto* s = qobject_cast<LabeledSlider*>(controls.value(id))) return s->slider()->value();
    return 0;
}

void Ribbon::setPosition(int id, int value) {
    if (auto* s = qobject_cast<LabeledSlider*>(controls.value(id))) {
        // Blocked so that a value coming from the document does not report itself back as a user
        // change.
        const QSignalBlocker block(s->slider());
        s->slider()->setValue(value);
        // The number beside the bar follows, though the slider's own signal is held back.
        for (QLabel* shown : s->findChildren<QLabel*>())
            if (shown != s->caption()) shown->setText(QString::number(s->slider()->value()));
    }
}

// A list whose items carry data answers the chosen item's value, not its row: with data 50 and
// 100, choosing the second item gives 100. A list without data, and a gallery, answer the row; any
// other control answers -1.
int Ribbon::currentIndex(int id) const {
    QWidget* w = controls.value(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QVariant value = c->currentData();
        return value.isValid() ? value.toInt() : c->currentIndex();
    }
    if (auto* g = qobject_cast<GalleryButton*>(w)) return g->currentIndex();
    return -1;
}

void Ribbon::setCurrentIndex(int id, int index) {
    QWidget* w = controls.value(id);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A list whose items stand for values is set by value.
        const int row = c->itemData(0).isValid() ? c->findData(index) : index;
        c->setCurrentIndex(row);
    }
    if (auto* g = qobject_cast<GalleryButton*>(w)) {
        // The gallery's signals are blocked while it is set, like the slider's; the combo box is
        // set without blocking.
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

void Ribbon::setImageOn(int id, bool on) {
    auto* b = qobject_cast<QToolButton*>(controls.value(id));
    const ControlSpec* control = description.control(id);
    if (!b || !control) return;
    // Recorded only for an id that is a tool button with a description entry, so isImageOn answers
    // false for any other id.
    imageOn[id] = on;
    b->setIcon(ribbonIcon(control->icon, on));
    b->update();
}

bool Ribbon::isImageOn(int id) const {
    return imageOn.value(id, false);
}

void Ribbon::setGalleryImages(int id, const std::vector<QImage>& images) {
    if (auto* g = qobject_cast<GalleryButton*>(controls.value(id))) g->setImages(images);
}

// Controls are refreshed first, then actions; a check state is only set when the table reports
// one, so non-checkable commands keep their widget's own state.
void Ribbon::refreshStates(const CommandTable& table) {
    for (auto it = controls.begin(); it != controls.end(); ++it) {
        // Such a button takes its enabled and checked state from its default action, which the
        // second loop sets.
        if (actions.contains(it.key())) continue; // a button showing an action follows the action
        it.value()->setEnabled(table.isEnabled(it.key()));
        if (auto* box = qobject_cast<QCheckBox*>(it.value()))
            if (const auto checked = table.isChecked(it.key())) box->setChecked(*checked);
    }
    for (auto it = actions.begin(); it != actions.end(); ++it) {
        QAction* a = it.value();
        a->setEnabled(table.isEnabled(it.key()));
        if (const auto checked = table.isChecked(it.key())) a->setChecked(*checked);
    }
}

bool Ribbon::isControlEnabled(int id) const {
    QWidget* w = controls.value(id);
    // A missing id counts as disabled.
    return w && w->isEnabled();
}

bool Ribbon::isControlChecked(int id) const {
    auto* box = qobject_cast<QCheckBox*>(controls.value(id));
    return box && box->isChecked();
}

} // namespace tessaly
