// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

class QTimer;

namespace tessaly {

// A small button drawn from a strip of four equal frames: normal, hovered, pressed, disabled.
// It keeps its own enabled flag: a disabled button still sees the pointer but does not react.
class ImageButton : public QWidget {
    Q_OBJECT
public:
    ImageButton(int controlId, const QString& imagePath, const QString& tooltipText,
                QWidget* parent = nullptr);

    int enabled = 1;
    int hovered = 0;
    int pressed = 0;
    QString tooltipText;
    QString imagePath;
    int tipTextSet = 0;
    const int controlId;

    void setButtonEnabled(bool on);
    // The frame of the strip shown now: 3 disabled, 1 hovered, 2 pressed, 0 normal.
    int frameIndex() const;
    // The hover notice, as the system gives it after 20 ms without movement.
    void hoverNotice();
    void leaveNotice();

signals:
    void buttonClicked(int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QTimer* hoverTimer;
};

} // namespace tessaly
