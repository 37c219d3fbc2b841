// SPDX-License-Identifier: GPL-3.0-or-later
// Caption operations of the canvas without a window: typed text and sizes as captions keep
// them, and a live preview that is no step until something is chosen.
#include "session/collage_session.h"
#include "session/history.h"
#include "support/session_access.h"

#include <gtest/gtest.h>

using namespace tessaly;

TEST(CanvasText, TypedTextKeepsCrLfLineBreaksAndLosesOuterWhiteSpace) {
    const struct {
        const char16_t* typed;
        const char16_t* kept;
    } cases[] = {
        {u"Hello", u"Hello"},
        {u" \t\v\f\r\nHello\r\n \u00a0\u3000", u"Hello"},
        {u"a\nb", u"a\nb"},
        {u"a\r\nb\rc", u"a\nb\nc"},
        {u"a\u2028b\u2029c", u"a\nb\nc"}, // Shift+Enter and paragraph breaks of the editor
        {u"a\n\n b ", u"a\n\n b"},        // blank lines and inner spaces stay
        {u" \n\u2028 ", u""},
    };
    for (const auto& k : cases)
        EXPECT_EQ(CaptionEditing::captionText(QString::fromUtf16(k.typed)), QString::fromUtf16(k.kept));
}

TEST(CanvasText, TypedSizesReadTheLeadingNumberWithinTheBound) {
    const struct {
        const char* typed;
        int size;
    } cases[] = {
        {"32", 32}, {"  +18pt", 18}, {"-4", 0},      {"", 0},
        {"x12", 0}, {"2000", 2000},  {"2001", 2000}, {"123456789012345678901234567890", kMaxFontSize}};
    for (const auto& k : cases)
        EXPECT_EQ(CaptionEditing::readTextSize(k.typed), k.size) << k.typed;
}

TEST(CanvasText, NothingIsSelectedNothingChangesAndAPreviewIsNoStep) {
    CollageSession c;
    c.create(400, 300);
    c.addText("One");
    c.history().clear();
    const CollageDocument start = documentOf(c);
    // Every caption change wants a selected caption.
    c.captionEditing().setSize(80);
    c.captionEditing().toggleStyle(TextStyleFlag::Bold);
    c.deleteSelectedText();
    EXPECT_FALSE(c.captionEditing().editText("Two"));
    EXPECT_TRUE(documentOf(c) == start);
    c.showCaptionSettings(7);
    EXPECT_EQ(c.selectedCaptionIndex().value_or(-1), -1);

    c.showCaptionSettings(0);
    c.preview([&] { c.captionEditing().setSize(80); });
    c.preview([&] { c.captionEditing().setSize(90); });
    EXPECT_EQ(documentOf(c).textItems[0][0].fontSize, 90);
    EXPECT_EQ(c.history().stack().count(), 0);
    c.dismissPreview();
    EXPECT_TRUE(documentOf(c) == start);
    EXPECT_EQ(c.selectedCaptionIndex().value_or(-1), 0);

    // Chosen after a preview: one step from before the preview.
    c.preview([&] { c.captionEditing().setSize(80); });
    c.captionEditing().setSize(60);
    ASSERT_EQ(c.history().stack().count(), 1);
    EXPECT_EQ(c.history().stack().undoText(), "Text Size");
    c.dismissPreview(); // nothing left to put back
    EXPECT_EQ(documentOf(c).textItems[0][0].fontSize, 60);
    c.history().stack().undo();
    EXPECT_TRUE(documentOf(c) == start);
}
