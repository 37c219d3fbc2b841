// SPDX-License-Identifier: GPL-3.0-or-later
// Captions on the page through the real window: a double-click, Enter or F2 opens "Edit Text",
// Delete removes the selected caption.
#include "session/history.h"
#include "shell_test_support.h"
#include "support/session_access.h"

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// Sends a synthetic left-button event straight to the widget; the button is reported as held for
// press and double-click and as released only for MouseButtonRelease, as a real click reports it.
void mouse(QWidget* w, QEvent::Type type, QPoint p) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Answers the next "Edit Text" dialog with `text` (OK), and says whether one came.
struct DialogAnswer {
    // The answer is queued on a zero-delay timer so that it runs inside the modal dialog's own
    // event loop once the dialog is open; if no modal dialog is active when it fires, shown stays
    // false.
    explicit DialogAnswer(const QString& text) {
        QTimer::singleShot(0, [this, text] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            shown = true;
            if (auto* edit = d->findChild<QPlainTextEdit*>()) edit->setPlainText(text);
            d->accept();
        });
    }
    bool shown = false;
};

} // namespace

TEST(CaptionKeys, DoubleClickEnterF2EditAndDeleteRemoves) {
    Shell s;
    CollageSession& c = s.session();
    CanvasWidget* w = s.frame->view().canvasWindow();
    ASSERT_TRUE(c.addCaption(QStringLiteral("First")));
    // front() relies on the caption just added being the first text of the current style.
    const Caption& t = documentOf(c).textsOf(documentOf(c).style)->front();
    // A point one third of the way into the caption's box falls inside the caption, away from its
    // edges.
    const QPoint at(int(t.x + t.width / 3), int(t.y + t.height / 3));

    {
        DialogAnswer answer(QStringLiteral("Second"));
        mouse(w, QEvent::MouseButtonPress, at);
        mouse(w, QEvent::MouseButtonRelease, at);
        mouse(w, QEvent::MouseButtonDblClick, at);
        mouse(w, QEvent::MouseButtonRelease, at);
        QApplication::processEvents();
        EXPECT_TRUE(answer.shown);
    }
    EXPECT_EQ(documentOf(c).textsOf(documentOf(c).style)->front().text, QStringLiteral("Second"));
    for (int key : {int(Qt::Key_F2), int(Qt::Key_Return)}) {
        // Each key is preceded by a click so that the caption is selected when the key arrives.
        mouse(w, QEvent::MouseButtonPress, at);
        mouse(w, QEvent::MouseButtonRelease, at);
        DialogAnswer answer(QStringLiteral("Key %1").arg(key));
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QApplication::processEvents();
        EXPECT_TRUE(answer.shown) << key;
    }
    mouse(w, QEvent::MouseButtonPress, at);
    mouse(w, QEvent::MouseButtonRelease, at);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w, &del);
    // Delete removes the caption at once, with no dialog.
    EXPECT_TRUE(documentOf(c).textsOf(documentOf(c).style)->empty());
    // Undo brings back exactly one caption, so the removal went through the undo history.
    c.history().stack().undo();
    EXPECT_EQ(documentOf(c).textsOf(documentOf(c).style)->size(), 1u);
}
