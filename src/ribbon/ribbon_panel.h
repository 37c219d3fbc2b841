// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>
#include <QIcon>

#include <array>
#include <vector>

#include "ribbon/ribbon_description.h"

class QGridLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;

namespace tessaly {

// The height of one row of small controls; tall controls span three.
inline constexpr int kRibbonRowHeight = 24;

// One captioned group of controls on a ribbon tab. When room runs out it shows its large
// buttons as small ones, and then itself as a single button that drops the whole group down.
class RibbonPanel : public QFrame {
    Q_OBJECT
public:
    enum class Mode { Large, Small, Collapsed };
    struct Item {
        QWidget* widget;
        ControlKind kind;
        bool joinPrevious;
    };

    RibbonPanel(const PanelDescription& panel, std::vector<Item> items, const QIcon& icon,
                QWidget* parent = nullptr);

    Mode mode() const { return current; }
    void setMode(Mode mode);
    // The panel's width in a mode.
    int widthFor(Mode mode);
    QToolButton* collapsedButton() const { return dropButton; }
    QFrame* popup() const { return popupFrame; }
    QString caption() const;

protected:
    bool event(QEvent* event) override;

private:
    void arrange(Mode mode);
    void placeBody(bool inPopup);
    void showPopup();

    std::vector<Item> items;
    int rows;
    QWidget* body;
    QGridLayout* grid;
    QLabel* captionLabel;
    QToolButton* dropButton;
    QFrame* popupFrame;
    QVBoxLayout* frameLayout;
    QVBoxLayout* popupLayout;
    Mode current = Mode::Large;
    Mode arranged = Mode::Large;
    std::array<int, 3> widths{-1, -1, -1};
};

// The panels of one tab, laid side by side. As the width shrinks, panels from the right give
// way first: to small buttons, then to drop-down buttons. Nothing is ever drawn over another.
class RibbonPage : public QWidget {
    Q_OBJECT
public:
    explicit RibbonPage(QWidget* parent = nullptr);
    void addPanel(RibbonPanel* panel);
    const std::vector<RibbonPanel*>& panelList() const { return panels; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Chooses every panel's mode for the current width and places the panels.
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    int widthOf(const std::vector<RibbonPanel::Mode>& modes) const;
    std::vector<RibbonPanel*> panels;
};

} // namespace tessaly
