// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QLineEdit>
#include <QSlider>
#include <QToolButton>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;

namespace tessaly {

// The caption label of a labelled ribbon control (number edit, slider, plain edit, combo), or
// null; the panel lines these up so that the boxes of a column start at one x.
QLabel* controlCaption(QWidget* control);

// The leading decimal number of a text (blanks and a sign before it allowed); 0 without one.
int leadingNumber(const QString& text);

// Lets a number field take digits only, at most nine (any such value fits an int).
void acceptDigitsOnly(QLineEdit* edit);

// Reports a typed value once: on Enter, or when the focus leaves the edit after the user typed
// in it. Text the program writes is not a typed value and is not reported on leaving.
class TypedValueWatcher : public QObject {
    Q_OBJECT
public:
    explicit TypedValueWatcher(QLineEdit* edit);

signals:
    // `handBack`: the user is done with the field (Enter, Tab), so the keys go back to the page;
    // a click elsewhere keeps the focus where it went.
    void committed(bool handBack);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commit(bool handBack);
    bool typed = false;
};

// A number edit with spin buttons, digits only. Enter, leaving after typing, or a spin commits;
// a spin steps from the number in the edit and keeps it inside the range.
class NumberEdit : public QWidget {
    Q_OBJECT
public:
    NumberEdit(const QString& label, int min, int max, int initial, int width, QWidget* parent = nullptr);
    QLineEdit* edit() const { return line; }
    QLabel* caption() const { return label; }
    int minimum() const { return lo; }
    int maximum() const { return hi; }

signals:
    void committed(bool handBack);

private:
    void step(int delta);
    QLineEdit* line;
    QLabel* label = nullptr;
    int lo, hi;
};

// A slider with its label; every move reports the position.
class LabeledSlider : public QWidget {
    Q_OBJECT
public:
    LabeledSlider(const QString& label, int min, int max, int initial, int width, QWidget* parent = nullptr);
    QSlider* slider() const { return bar; }
    QLabel* caption() const { return label; }

private:
    QSlider* bar;
    QLabel* label;
};

// A colour button: its colour box, and a drop-down palette whose hover previews a colour live.
class ColorButton : public QToolButton {
    Q_OBJECT
public:
    ColorButton(const QString& label, QColor automatic, QWidget* parent = nullptr);
    QColor color() const { return current; }
    void setColor(QColor c);

signals:
    void chosen(QColor color);
    void highlighted(QColor color);
    // The palette closed without a choice (a live preview, if any, is to be put back).
    void dismissed();

private:
    QColor current;
    bool picked = false;
};

// Reports when a combo box's list closes without an entry chosen from it.
class PopupDismissWatcher : public QObject {
    Q_OBJECT
public:
    explicit PopupDismissWatcher(QComboBox* box);

signals:
    void dismissed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool activated = false;
};

// A gallery button: a drop-down grid of pictures; clicking one chooses its index.
class GalleryButton : public QToolButton {
    Q_OBJECT
public:
    GalleryButton(const QString& label, const QIcon& icon, QWidget* parent = nullptr);
    void setImages(const std::vector<QImage>& images);
    int currentIndex() const { return index; }
    void choose(int i);
    int count() const { return int(pictures.size()); }

signals:
    void chosen(int index);

private:
    void rebuildMenu();
    std::vector<QImage> pictures;
    int index = -1;
};

} // namespace tessaly
