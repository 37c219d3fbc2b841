#pragma once

#include <QColor>
#include <QImage>
#include <QMap>
#include <QWidget>

#include <vector>

#include "shell/ribbon_description.h"

class QAction;
class QMenu;
class QStackedWidget;
class QTabBar;
class QToolButton;

namespace tessaly {

class CommandTable;

// The ribbon: application button and menu, quick-access bar, tabs of captioned panels, and the
// looks menu, Help and About at the right of the tab row. Built from a description; every
// control reports its command id, and handlers read the controls back through this class.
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

    // Enables and checks every control and menu entry from the command table.
    void refreshStates(const CommandTable& table);
    bool isControlEnabled(int id) const;
    bool isControlChecked(int id) const;

    QWidget* control(int id) const { return controls.value(id); }

signals:
    void commandTriggered(int id);
    // A colour under the pointer in an open palette (live preview).
    void colorHighlighted(int id, QColor color);

private:
    QWidget* buildPanel(const PanelSpec& panel);
    QWidget* buildControl(const ControlSpec& c, QWidget* parent);
    QMenu* buildMenu(const std::vector<MenuEntry>& entries, QWidget* parent, bool checkable = false);
    void addMenuAction(QMenu* menu, const MenuEntry& e, bool checkable);

    const RibbonDescription& description;
    QMap<int, QWidget*> controls;
    QMap<int, bool> imageOn;
    QMultiMap<int, QAction*> actions;
    QTabBar* tabs = nullptr;
    QStackedWidget* pages = nullptr;
};

} // namespace tessaly
