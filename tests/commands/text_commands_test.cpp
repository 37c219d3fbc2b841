// SPDX-License-Identifier: GPL-3.0-or-later
// The Text tab as the main window runs it: every command with its enable rule, whether it
// refits the caption, its one history entry and its undo; "Edit Text"; the live preview of
// colours, fonts and sizes and what closing a palette or list without a choice puts back.
#include "command_fixture.h"
#include "commands/collage_commands.h"
#include "ribbon/ribbon_controls.h"
#include "session/history.h"
#include "support/session_access.h"
#include "text/edit_text_dialog.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// A box larger than any fit of "Hello", so that a refit always shows.
constexpr QSizeF kUnfitted(500, 300);

// Returns a reference to caption i in the list that belongs to the document's current style; the
// caller must make sure that caption exists.
Caption& caption(Handlers& s, int i = 0) {
    return (*documentOf(s.session).textsOf(documentOf(s.session).style))[size_t(i)];
}

// One caption "Hello" in the grid, selected, its box not fitted; no history yet.
void addCaption(Handlers& s) {
    // ASSERT inside a void helper only returns from the helper, so the calling test goes on even
    // if adding failed.
    ASSERT_TRUE(s.session.addText("Hello"));
    // The box is set to kUnfitted by hand, so a later refit shows up as any other size.
    caption(s).width = float(kUnfitted.width());
    caption(s).height = float(kUnfitted.height());
    // Clearing the history here lets each test count only the steps its own commands make.
    s.session.history().clear();
}

// Which document switch a command needs on, besides a selected caption: none, the text background
// or the text shadow.
enum class Rule { Text, TextAndBackground, TextAndShadow };

// Answers the "Edit Text" dialog that the next event loop opens.
void answerEditText(const QString& typed, bool ok) {
    // A zero-delay timer fires inside the modal dialog's own event loop, once the dialog is the
    // active modal widget, and answers it from there.
    QTimer::singleShot(0, [typed, ok] {
        auto* dialog = qobject_cast<TextEdit*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), "Edit Text");
        EXPECT_EQ(dialog->editor()->lineWrapMode(), QPlainTextEdit::NoWrap);
        // Selecting all first makes the typed text replace whatever the dialog opened with.
        dialog->editor()->selectAll();
        // Each newline in the given text is typed as a Return key press, so the dialog sees real
        // line breaks.
        const QStringList lines = typed.split('\n');
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) QTest::keyClick(dialog->editor(), Qt::Key_Return); // a line break, not OK
            dialog->editor()->insertPlainText(lines[i]);
        }
        EXPECT_TRUE(dialog->isVisible());
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        // Clicking OK or Cancel closes the dialog and ends its loop, which returns control to the
        // command that opened it.
        buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
    });
}

// Opens a colour button's palette.
QMenu* openPalette(QWidget* colorButton) {
    // Any control that is not a ColorButton gives null, which the callers' ASSERT catches.
    auto* b = qobject_cast<ColorButton*>(colorButton);
    if (!b) return nullptr;
    // popup alone only queues the showing; processEvents lets the menu appear before swatches are
    // hovered.
    b->menu()->popup(QPoint(0, 0));
    QApplication::processEvents();
    return b->menu();
}

// Swatches are found by their tooltip; null when no swatch has that name.
QToolButton* swatch(QMenu* palette, const QString& name) {
    for (QToolButton* t : palette->findChildren<QToolButton*>())
        if (t->toolTip() == name) return t;
    return nullptr;
}

void hover(QWidget* w) {
    // An enter event with local, scene and global points inside the widget, sent at once, acts as
    // the mouse arriving on it and starts the hover preview.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w, &enter);
}

} // namespace

TEST(TextCommands, EachCommandKeepsItsEnableRuleRefitsAsItShouldAndUndoesToTheCollageBefore) {
    struct Case {
        const char* name;
        int id;
        std::function<void(Handlers&)> set; // the control's new value
        std::function<bool(const Caption&, const CollageDocument&)> done;
        bool refits;
        Rule rule;
    };
    // The colour given to each colour control, and the opaque ARGB value it is stored as: 10, 20
    // and 30 are 0x0A, 0x14 and 0x1E, behind alpha 0xFF.
    const QColor colour(10, 20, 30);
    const QRgb stored = 0xFF0A141E;
    const Case cases[] = {
        {"font", ID_COMBO_FONT, [](Handlers& s) { s.ribbon.setText(ID_COMBO_FONT, "Liberation Serif"); },
         [](const Caption& t, const CollageDocument&) { return t.fontName == "Liberation Serif"; }, true,
         Rule::Text},
        {"typed size", ID_TEXT_SIZE, [](Handlers& s) { s.ribbon.setText(ID_TEXT_SIZE, "  +48px"); },
         [](const Caption& t, const CollageDocument&) { return t.fontSize == 48; }, true, Rule::Text},
        {"bold",
         ID_TEXT_BOLD,
         {},
         [](const Caption& t, const CollageDocument&) { return t.bold == 1; },
         true,
         Rule::Text},
        {"italic",
         ID_TEXT_ITALIC,
         {},
         [](const Caption& t, const CollageDocument&) { return t.italic == 1; },
         true,
         Rule::Text},
        {"underline",
         ID_TEXT_UNDERLINE,
         {},
         [](const Caption& t, const CollageDocument&) { return t.underline == 1; },
         true,
         Rule::Text},
        {"strikeout",
         ID_TEXT_STRIKEOUT,
         {},
         [](const Caption& t, const CollageDocument&) { return t.strikeout == 1; },
         true,
         Rule::Text},
        {"align centre",
         ID_TEXT_ALIGN_CENTER,
         {},
         [](const Caption& t, const CollageDocument&) { return t.alignment == 1; },
         false,
         Rule::Text},
        {"align right",
         ID_TEXT_ALIGN_RIGHT,
         {},
         [](const Caption& t, const CollageDocument&) { return t.alignment == 2; },
         false,
         Rule::Text},
        {"text colour", ID_BUTTON_TEXT_COLOR,
         [=](Handlers& s) { s.ribbon.setColor(ID_BUTTON_TEXT_COLOR, colour); },
         [=](const Caption& t, const CollageDocument&) { return t.textColor == stored; }, false, Rule::Text},
        {"background switch",
         ID_CHECK_TXT_BK,
         {},
         [](const Caption&, const CollageDocument& d) { return d.textBackgroundEnabled == 1; },
         false,
         Rule::Text},
        {"opacity", ID_SLIDER_TXT_OPAQUE,
         [](Handlers& s) { s.ribbon.setPosition(ID_SLIDER_TXT_OPAQUE, 200); },
         [](const Caption& t, const CollageDocument&) { return t.backOpacity == 200; }, false,
         Rule::TextAndBackground},
        {"background colour", ID_BUTTON_TEXT_BK_COLOR,
         [=](Handlers& s) { s.ribbon.setColor(ID_BUTTON_TEXT_BK_COLOR, colour); },
         [=](const Caption& t, const CollageDocument&) { return t.backColor == stored; }, false,
         Rule::TextAndBackground},
        {"shadow switch",
         ID_CHECK_TXT_SHADOW,
         {},
         [](const Caption&, const CollageDocument& d) { return !d.textShadowEnabled; },
         false,
         Rule::Text},
        {"shadow offset x", ID_SLIDER_TX, [](Handlers& s) { s.ribbon.setPosition(ID_SLIDER_TX, 6); },
         [](const Caption& t, const CollageDocument&) {
             // Moving one offset leaves the other at 1, its value on a new caption.
             return t.shadowOffsetX == 6 && t.shadowOffsetY == 1;
         },
         true, Rule::TextAndShadow},
        {"shadow offset y", ID_SLIDER_TY, [](Handlers& s) { s.ribbon.setPosition(ID_SLIDER_TY, 0); },
         [](const Caption& t, const CollageDocument&) {
             return t.shadowOffsetX == 1 && t.shadowOffsetY == 0;
         },
         true, Rule::TextAndShadow},
        {"shadow colour", ID_TXT_SHADOW_COLOR,
         [=](Handlers& s) { s.ribbon.setColor(ID_TXT_SHADOW_COLOR, colour); },
         [=](const Caption& t, const CollageDocument&) { return t.shadowColor == stored; }, false,
         Rule::TextAndShadow},
        {"delete",
         ID_BTN_DEL_TEXT,
         {},
         [](const Caption&, const CollageDocument& d) { return d.textItems[0].empty(); },
         false,
         Rule::Text},
    };
    // Each case gets a new fixture and caption, so one command's change never meets another's.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Handlers s;
        addCaption(s);
        // The control already holds the new value, yet with no caption selected the command is
        // disabled and run returns false.
        if (k.set) k.set(s);
        // Without a selected caption the command is disabled and does nothing.
        EXPECT_FALSE(s.enabled(k.id));
        EXPECT_FALSE(s.run(k.id));
        // Selecting the caption fills the tab with its values, overwriting the value set above;
        // that is why it is set again below.
        s.session.showCaptionSettings(0);
        // on refers into the live document: the command must go grey while the switch it depends
        // on is off, then the switch is turned back on for the run.
        if (k.rule != Rule::Text) {
            bool& on = k.rule == Rule::TextAndBackground ? documentOf(s.session).textBackgroundEnabled
                                                         : documentOf(s.session).textShadowEnabled;
            on = false;
            EXPECT_FALSE(s.enabled(k.id));
            on = true;
        }
        EXPECT_TRUE(s.enabled(k.id));
        // The ribbon only shows the table's enable state after refreshStates.
        s.ribbon.refreshStates(s.table);
        EXPECT_TRUE(s.ribbon.isControlEnabled(k.id));
        if (k.set) k.set(s); // the tab showed the caption's values on selection
        s.session.history().clear();

        // A full copy of the document, to compare with after the undo.
        const CollageDocument before = documentOf(s.session);
        ASSERT_TRUE(s.run(k.id));
        const CollageDocument& after = documentOf(s.session);
        // Delete leaves no caption, so done then receives a default Caption and looks only at the
        // document.
        const Caption* item = after.textItems[0].empty() ? nullptr : &after.textItems[0][0];
        EXPECT_TRUE(k.done(item ? *item : Caption(), after));
        if (item) {
            // A refit changes the box away from kUnfitted; commands that do not refit must leave
            // it as it was.
            EXPECT_EQ(item->box().size() != kUnfitted, k.refits);
            EXPECT_EQ(item->box().topLeft(), QPointF(5, 5)); // a refit keeps the position
        }
        QUndoStack& stack = s.session.history().stack();
        // Exactly one history entry per command, and undoing it must give back a document equal to
        // the copy.
        ASSERT_EQ(stack.count(), 1);
        stack.undo();
        EXPECT_TRUE(documentOf(s.session) == before);
    }
}

// Values written straight into the caption reach the tab only when showCaptionSettings selects it.
TEST(TextCommands, TheTabShowsTheSelectedCaptionAndTypedSizesAreBounded) {
    Handlers s;
    addCaption(s);
    caption(s).bold = true;
    caption(s).alignment = 2;
    caption(s).fontSize = 54;
    caption(s).shadowOffsetX = 7;
    caption(s).backOpacity = 33;
    s.session.showCaptionSettings(0);
    EXPECT_TRUE(s.ribbon.isImageOn(ID_TEXT_BOLD));
    EXPECT_FALSE(s.ribbon.isImageOn(ID_TEXT_ITALIC));
    EXPECT_TRUE(s.ribbon.isImageOn(ID_TEXT_ALIGN_RIGHT));
    EXPECT_FALSE(s.ribbon.isImageOn(ID_TEXT_ALIGN_LEFT));
    EXPECT_EQ(s.ribbon.text(ID_TEXT_SIZE), "54");
    EXPECT_EQ(s.ribbon.text(ID_COMBO_FONT), "Arial");
    EXPECT_EQ(s.ribbon.position(ID_SLIDER_TX), 7);
    EXPECT_EQ(s.ribbon.position(ID_SLIDER_TXT_OPAQUE), 33);
    EXPECT_TRUE(s.ribbon.isControlEnabled(ID_BTN_DEL_TEXT));

    // Pressing an alignment already on keeps it on, and only it.
    s.run(ID_TEXT_ALIGN_RIGHT);
    EXPECT_TRUE(s.ribbon.isImageOn(ID_TEXT_ALIGN_RIGHT));
    EXPECT_FALSE(s.ribbon.isImageOn(ID_TEXT_ALIGN_CENTER));

    // Typed sizes are bounded differently from the Style tab's edits: no number or a negative
    // gives 0, a number beyond int range gives kMaxFontSize, and "40.5" keeps its whole part 40.
    const struct {
        const char* typed;
        int size;
    } sizes[] = {
        {"12", 12}, {" -7", 0}, {"letters", 0}, {"99999999999999999999", kMaxFontSize}, {"40.5", 40}};
    for (const auto& k : sizes) {
        SCOPED_TRACE(k.typed);
        s.ribbon.setText(ID_TEXT_SIZE, k.typed);
        s.run(ID_TEXT_SIZE);
        EXPECT_EQ(caption(s).fontSize, k.size);
        EXPECT_EQ(s.ribbon.text(ID_TEXT_SIZE), QString::number(k.size)); // the box shows it
    }
    // A caption of size 0 draws nothing and keeps the smallest box.
    s.ribbon.setText(ID_TEXT_SIZE, "0");
    s.run(ID_TEXT_SIZE);
    // The expected box adds the caption's shadow offsets, 7 set above and 1 left untouched, to 15
    // on each side.
    EXPECT_EQ(caption(s).box().size(), QSizeF(15 + 7, 15 + 1));

    // Typed into the box and Enter: one step, and the list keeps its own entries.
    auto* box = qobject_cast<QComboBox*>(s.ribbon.control(ID_TEXT_SIZE));
    ASSERT_TRUE(box && box->lineEdit());
    // An editable QComboBox normally adds a typed entry on Enter; the count taken here shows it
    // did not.
    const int entries = box->count();
    s.session.history().clear();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "150");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(caption(s).fontSize, 150);
    EXPECT_EQ(box->count(), entries);
    EXPECT_EQ(s.session.history().stack().count(), 1);
}

TEST(TextCommands, AddEditAndDeleteThroughTheEditTextDialog) {
    Handlers s;
    EXPECT_TRUE(s.enabled(ID_BTN_ADD_TEXT));
    QUndoStack& stack = s.session.history().stack();
    // Cleared so the add below is the only step on the stack.
    stack.clear();

    // The ideographic space and paragraph separator around the text are trimmed like ordinary
    // spaces, while the newline between the two lines is kept.
    answerEditText(QString::fromUtf16(u"\u3000 Hello\nWorld \u2029"), true);
    ASSERT_TRUE(s.run(ID_BTN_ADD_TEXT));
    ASSERT_EQ(documentOf(s.session).textItems[0].size(), 1u);
    EXPECT_EQ(caption(s).text, "Hello\nWorld");
    EXPECT_EQ(caption(s).box().topLeft(), QPointF(5, 5));
    EXPECT_GT(caption(s).height, 2 * 20); // two lines of 32-pixel text
    // A newly added caption is not left selected.
    EXPECT_EQ(s.session.selectedCaptionIndex().value_or(-1), -1);
    EXPECT_EQ(stack.undoText(), "Add Text");

    // Cancel adds nothing and leaves the single step in place; run's result is not checked here.
    answerEditText("ignored", false);
    s.run(ID_BTN_ADD_TEXT);
    EXPECT_EQ(documentOf(s.session).textItems[0].size(), 1u);
    EXPECT_EQ(stack.count(), 1);

    // Blank: no invisible caption and no step.
    for (const QString& blank : {QStringLiteral(" \n "), QString(), QString::fromUtf16(u"\u3000\u2029\t")}) {
        answerEditText(blank, true);
        s.run(ID_BTN_ADD_TEXT);
        EXPECT_EQ(documentOf(s.session).textItems[0].size(), 1u);
        EXPECT_EQ(stack.count(), 1);
    }

    // A double-click, Enter or F2 on a caption edits its text.
    s.session.showCaptionSettings(0);
    const float oneLine = caption(s).height;
    answerEditText("Bye", true);
    EXPECT_TRUE(editSelectedTextInDialog(s.session, &s.ribbon));
    EXPECT_EQ(caption(s).text, "Bye");
    // One line of "Bye" is shorter than the two lines it replaced, so the box was refitted to the
    // new text.
    EXPECT_LT(caption(s).height, oneLine);
    EXPECT_EQ(stack.undoText(), "Edit Text");

    // A second caption "Two" is added; caption 0, "Bye", is then selected and deleted, which
    // leaves "Two" at index 0.
    answerEditText("Two", true);
    ASSERT_TRUE(s.run(ID_BTN_ADD_TEXT));
    s.session.showCaptionSettings(0);
    ASSERT_TRUE(s.run(ID_BTN_DEL_TEXT));
    ASSERT_EQ(documentOf(s.session).textItems[0].size(), 1u);
    EXPECT_EQ(caption(s).text, "Two"); // only the selected caption went
    // After the delete no caption is selected, so Delete goes grey again.
    EXPECT_FALSE(s.enabled(ID_BTN_DEL_TEXT));
    stack.undo();
    EXPECT_EQ(caption(s).text, "Bye");

    // With style None there is no caption list to add to, so Add Text is disabled.
    s.session.switchStyle(CollageStyle::None);
    EXPECT_FALSE(s.enabled(ID_BTN_ADD_TEXT));
}

TEST(TextCommands, HoveringPreviewsChoosingCommitsOnceAndDismissingPutsBack) {
    Handlers s;
    addCaption(s);
    s.session.showCaptionSettings(0);
    QUndoStack& stack = s.session.history().stack();
    // Every dismissed preview must return the document to this copy.
    const CollageDocument start = documentOf(s.session);

    // The text colour palette: a hover shows at once, closing it puts back black.
    QMenu* palette = openPalette(s.ribbon.control(ID_BUTTON_TEXT_COLOR));
    ASSERT_TRUE(palette);
    QToolButton* red = swatch(palette, "Red");
    ASSERT_TRUE(red);
    hover(red);
    // The hovered colour goes into the caption at once without a history step.
    EXPECT_EQ(caption(s).textColor, 0xFFFF1418u);
    EXPECT_EQ(stack.count(), 0);
    palette->close();
    EXPECT_TRUE(documentOf(s.session) == start);
    EXPECT_EQ(s.ribbon.color(ID_BUTTON_TEXT_COLOR), QColor(Qt::black));
    // Putting the colour back keeps caption 0 selected.
    EXPECT_EQ(s.session.selectedCaptionIndex().value_or(-1), 0); // still selected, handles and all

    // Hover one, choose another: one entry, whose undo returns to black.
    openPalette(s.ribbon.control(ID_BUTTON_TEXT_COLOR));
    hover(red);
    hover(swatch(palette, "Blue"));
    swatch(palette, "Blue")->click();
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(caption(s).textColor, 0xFF006FBDu);
    // The preview of Red leaves no entry of its own; only the click on Blue commits, as one entry.
    ASSERT_EQ(stack.count(), 1);
    stack.undo();
    EXPECT_TRUE(documentOf(s.session) == start);
    stack.clear();

    // The font and size lists.
    s.session.showCaptionSettings(0);
    for (int id : {ID_COMBO_FONT, ID_TEXT_SIZE}) {
        SCOPED_TRACE(id);
        auto* box = qobject_cast<QComboBox*>(s.ribbon.control(id));
        ASSERT_TRUE(box);
        const QString shown = box->currentText();
        box->showPopup();
        QApplication::processEvents();
        // The size list uses its "96" entry; the font list uses whichever of the first two entries
        // is not the one shown.
        const int other = id == ID_TEXT_SIZE ? box->findText("96") : (box->findText(shown) == 0 ? 1 : 0);
        ASSERT_GE(other, 0);
        // Moving the popup's current row previews that entry without choosing it.
        box->view()->setCurrentIndex(box->model()->index(other, 0));
        if (id == ID_TEXT_SIZE)
            EXPECT_EQ(caption(s).fontSize, 96);
        else
            EXPECT_EQ(caption(s).fontName, box->itemText(other));
        EXPECT_NE(caption(s).box().size(), kUnfitted); // previewed with its refit
        // Closing the popup without a choice puts back the document and the shown text, and leaves
        // no step.
        box->hidePopup();
        QApplication::processEvents();
        EXPECT_TRUE(documentOf(s.session) == start);
        EXPECT_EQ(box->currentText(), shown);
        EXPECT_EQ(stack.count(), 0);
    }
}

// The page colour button previews on hover too; after dismissing it the page colour and the
// button's colour must be the same value again.
TEST(TextCommands, ADismissedPagePreviewLeavesPageAndButtonAgreeing) {
    Handlers s;
    const QRgb page = documentOf(s.session).backgroundColor;
    QMenu* palette = openPalette(s.ribbon.control(ID_BUTTON_PAGE_COLOR));
    ASSERT_TRUE(palette);
    hover(swatch(palette, "Blue"));
    EXPECT_EQ(documentOf(s.session).backgroundColor, 0xFF006FBDu);
    palette->close();
    EXPECT_EQ(documentOf(s.session).backgroundColor, page);
    // argb turns the button's QColor into the document's stored form, so the two can be compared
    // directly.
    EXPECT_EQ(argb(s.ribbon.color(ID_BUTTON_PAGE_COLOR)), page);
    EXPECT_EQ(s.session.history().stack().count(), 0);
}
