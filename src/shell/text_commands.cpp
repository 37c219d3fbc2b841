// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/command_ids.h"
#include "ribbon/ribbon.h"
#include "shell/view.h"
#include "shell/view_commands.h"

#include <QComboBox>

namespace tessaly {

namespace {

// These arrays run in parallel: kStyleButtons[i] toggles kStyleFlags[i]. showTextFormat reads
// Caption fields in the same order (bold, italic, underline, strikeout), so reordering one array
// means reordering all three.
constexpr int kStyleButtons[4] = {ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_UNDERLINE, ID_TEXT_STRIKEOUT};
constexpr TextStyleFlag kStyleFlags[4] = {TextStyleFlag::Bold, TextStyleFlag::Italic,
                                          TextStyleFlag::Underline, TextStyleFlag::Strikeout};
// The index is the alignment value itself. setTextAlignment receives it, and showTextFormat
// compares it with Caption::alignment (0 left, 1 centre, 2 right).
constexpr int kAlignButtons[3] = {ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_CENTER, ID_TEXT_ALIGN_RIGHT};

} // namespace

// Most text controls are enabled only while a caption is selected. The background and shadow
// sub-controls instead use the session's narrower canEdit checks.
void ViewCommands::bindText(CommandTable& t) {
    auto textSelected = [this] { return session().hasSelectedText(); };
    auto backgroundEditable = [this] { return session().canEditTextBackground(); };
    auto shadowEditable = [this] { return session().canEditTextShadow(); };

    t.add(ID_BTN_ADD_TEXT, {[this] { addText(); }, [this] { return session().canAddText(); }, {}});
    t.add(ID_BTN_DEL_TEXT, {[this] { session().deleteSelectedText(); }, textSelected, {}});
    t.add(ID_COMBO_FONT, {[this] { session().setTextFont(ribbon.text(ID_COMBO_FONT)); }, textSelected, {}});
    t.add(ID_TEXT_SIZE, {[this] { textSizeTyped(); }, textSelected, {}});
    // `i` is captured by value, so each button keeps its own flag. showTextTab then re-reads the
    // caption, so every style button's highlight matches the result of the toggle.
    for (int i = 0; i < 4; ++i)
        t.add(kStyleButtons[i], {[this, i] {
                                     session().toggleTextStyle(kStyleFlags[i]);
                                     showTextTab();
                                 },
                                 textSelected,
                                 {}});
    for (int i = 0; i < 3; ++i)
        t.add(kAlignButtons[i], {[this, i] {
                                     session().setTextAlignment(i);
                                     showTextTab();
                                 },
                                 textSelected,
                                 {}});
    // argb drops the picked colour's alpha, so text colours are stored opaque.
    t.add(ID_BUTTON_TEXT_COLOR,
          {[this] { session().setTextColor(argb(ribbon.color(ID_BUTTON_TEXT_COLOR))); }, textSelected, {}});

    // One switch each for all text items of all styles.
    t.add(ID_CHECK_TXT_BK,
          {[this] { session().setTextBackgroundEnabled(!session().document().textBackgroundEnabled); },
           textSelected, [this] { return session().document().textBackgroundEnabled != 0; }});
    t.add(ID_SLIDER_TXT_OPAQUE, {[this] { session().setTextOpacity(ribbon.position(ID_SLIDER_TXT_OPAQUE)); },
                                 backgroundEditable,
                                 {}});
    t.add(ID_BUTTON_TEXT_BK_COLOR,
          {[this] { session().setTextBackColor(argb(ribbon.color(ID_BUTTON_TEXT_BK_COLOR))); },
           backgroundEditable,
           {}});
    t.add(ID_CHECK_TXT_SHADOW,
          {[this] { session().setTextShadowEnabled(!session().document().textShadowEnabled); }, textSelected,
           [this] { return session().document().textShadowEnabled != 0; }});
    // Both offset sliders share one handler that reads both positions. Moving either slider sends
    // the full X/Y pair.
    for (int id : {ID_SLIDER_TX, ID_SLIDER_TY})
        t.add(id, {[this] {
                       session().setTextShadowOffsets(ribbon.position(ID_SLIDER_TX),
                                                      ribbon.position(ID_SLIDER_TY));
                   },
                   shadowEditable,
                   {}});
    t.add(ID_TXT_SHADOW_COLOR,
          {[this] { session().setTextShadowColor(argb(ribbon.color(ID_TXT_SHADOW_COLOR))); },
           shadowEditable,
           {}});
}

// The dialog opens empty. Cancel, or the default editText service, returns nullopt, and then no
// text is added.
void ViewCommands::addText() {
    if (const std::optional<QString> typed = services.editText(QString())) session().addText(*typed);
}

// readTextSize turns the typed text into the size to apply. showTextTab then replaces the typed
// text with the caption's actual size.
void ViewCommands::textSizeTyped() {
    session().setTextSize(CollageSession::readTextSize(ribbon.text(ID_TEXT_SIZE)));
    // The box shows the size in force: a plain number, within the bound.
    showTextTab();
}

// A nonzero flag lights its button. Exactly one alignment button lights when the alignment is 0, 1
// or 2; any other value lights none.
void ViewCommands::showTextFormat(const Caption& item) {
    const int flags[4] = {item.bold, item.italic, item.underline, item.strikeout};
    for (int i = 0; i < 4; ++i)
        ribbon.setImageOn(kStyleButtons[i], flags[i] != 0);
    for (int i = 0; i < 3; ++i)
        ribbon.setImageOn(kAlignButtons[i], item.alignment == i);
}

// When no caption is selected, the controls keep whatever they showed before.
void ViewCommands::showTextTab() {
    const Caption* item = session().selectedCaption();
    if (!item) return;
    showTextFormat(*item);
    // qobject_cast yields null when the control is not a QComboBox, and then the font step is
    // skipped.
    if (auto* font = qobject_cast<QComboBox*>(ribbon.control(ID_COMBO_FONT))) {
        // A family the list does not hold (one that is not installed) still shows its name.
        // No list entry is current then, so opening the list previews nothing by itself.
        font->setCurrentIndex(font->findText(item->fontName, Qt::MatchFixedString));
        font->setEditText(item->fontName);
    }
    if (auto* size = qobject_cast<QComboBox*>(ribbon.control(ID_TEXT_SIZE))) {
        // For example, a size of 13 not in the list gives findText -1. The list then has no
        // current entry, while the edit still shows "13".
        const QString shown = QString::number(item->fontSize);
        size->setCurrentIndex(size->findText(shown));
        size->setEditText(shown);
    }
    // The sliders and colour buttons are set straight from the caption. This runs even when the
    // background or shadow is disabled, so the values are shown ready for when they are switched
    // on.
    ribbon.setPosition(ID_SLIDER_TXT_OPAQUE, item->backOpacity);
    ribbon.setPosition(ID_SLIDER_TX, item->shadowOffsetX);
    ribbon.setPosition(ID_SLIDER_TY, item->shadowOffsetY);
    ribbon.setColor(ID_BUTTON_TEXT_COLOR, QColor::fromRgba(item->textColor));
    ribbon.setColor(ID_BUTTON_TEXT_BK_COLOR, QColor::fromRgba(item->backColor));
    ribbon.setColor(ID_TXT_SHADOW_COLOR, QColor::fromRgba(item->shadowColor));
}

void ViewCommands::previewItem(int id, const QString& text) {
    CollageSession& c = session();
    // Without a selected caption nothing is previewed. An unrecognised id also changes nothing.
    if (!c.hasSelectedText()) return;
    if (id == ID_COMBO_FONT)
        c.preview([&] { c.setTextFont(text); });
    else if (id == ID_TEXT_SIZE)
        c.preview([&] { c.setTextSize(CollageSession::readTextSize(text)); });
}

void ViewCommands::dismissPreview() {
    // The collage goes back (and with it, through showDocument, every control); the Text tab
    // shows the caption's values again even when nothing had been previewed.
    session().dismissPreview();
    // showTextTab runs after the revert so that it reads the caption as restored.
    showTextTab();
}

} // namespace tessaly
