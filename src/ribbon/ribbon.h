// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QMap>
#include <QWidget>

#include <vector>

#include "ribbon/ribbon_description.h"

class QAction;
class QActionGroup;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace tessaly {

class CommandTable;
class RibbonPage;

// The ribbon: application button and menu, quick-access bar, tabs of captioned panels, and the
// looks menu, Help and About at the right of the tab row. Built from a description; every
// control reports its command id with its value, so handlers never read a control back. The
// setters show values that come from elsewhere (the document, a handler's settings).
class Ribbon : public QWidget {
    Q_OBJECT
public:
    explicit Ribbon(const RibbonDescription& description, QWidget* parent = nullptr);

    // Text of an edit or a combo box.
    QString text(int id) const;
    void setText(int id, const QString& text);
    // Position of a slider.
    int position(int id) const;
    void setPosition(int id, int value);
    // Selected entry of a combo box or gallery.
    int currentIndex(int id) const;
    void setCurrentIndex(int id, int index);
    // Colour of a colour button.
    QColor color(int id) const;
    void setColor(int id, QColor color);
    // The highlighted look of a style, format or alignment button.
    void setImageOn(int id, bool on);
    bool isImageOn(int id) const;
    void setGalleryImages(int id, const std::vector<QImage>& images);
    // What a control reports when used, as it stands: a number edit's number (inside its range,
    // and written back so), a number field's number, a plain edit's or an editable list's
    // text, a list's chosen value, a slider's position, a colour, a gallery's index, a check
    // box's new state; nothing for a button.
    QVariant value(int id);

    // Enables and checks every control and menu entry from the command table.
    void refreshStates(const CommandTable& table);
    bool isControlEnabled(int id) const;
    bool isControlChecked(int id) const;

    QWidget* control(int id) const { return controls.value(id); }
    // The one action of a menu command or a right-hand button; it carries the shortcut.
    QAction* commandAction(int id) const { return actions.value(id); }
    QToolButton* applicationButton() const { return appButton; }
    QTabBar* tabBar() const { return tabs; }
    RibbonPage* page(int tab) const;
    // Lists documents under "Recent Documents"; the heading shows only when there are some.
    void setRecentDocuments(const QStringList& paths);

    QSize minimumSizeHint() const override;

signals:
    void commandTriggered(int id, const QVariant& value);
    // A colour under the pointer in an open palette (live preview).
    void colorHighlighted(int id, QColor color);
    // An entry under the pointer in an open list of a combo box (live preview).
    void itemHighlighted(int id, const QString& text);
    // A palette or list closed without a choice: a live preview is to be put back.
    void previewDismissed(int id);
    void recentDocumentChosen(const QString& path);
    // A value was applied and the user is done with its control: the page takes the keys back.
    void keysHandedBack();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTabRow(const RibbonDescription& d);
    RibbonPage* buildPage(const TabSpec& tab);
    QWidget* buildControl(const ControlSpec& c, QWidget* parent);
    // Gives the buttons that show only an icon (menu, quick access, looks) their tooltip's name.
    void nameUnnamedControls();
    void applied(int id, bool handBack);
    QMenu* buildMenu(const std::vector<MenuEntry>& entries, QWidget* parent);
    void addMenuEntry(QMenu* menu, const MenuEntry& e);
    QAction* makeAction(const MenuEntry& e);
    // The looks menu, Help and About fold into one button when the tab row runs out of room.
    void fitTabRow();
    int tabRowWidth(bool folded) const;

    const RibbonDescription& description;
    QMap<int, QWidget*> controls;
    QMap<int, bool> imageOn;
    QMap<int, QAction*> actions;
    QActionGroup* looksGroup = nullptr;
    QToolButton* appButton = nullptr;
    QMenu* appMenu = nullptr;
    QAction* recentHeading = nullptr;
    QList<QAction*> recentEntries;
    QList<QWidget*> tabRowStart;   // application button and quick-access buttons
    QList<QToolButton*> tabRowEnd; // looks menu, Help, About
    QToolButton* overflow = nullptr;
    QTabBar* tabs = nullptr;
    QStackedWidget* pages = nullptr;
};

} // namespace tessaly
