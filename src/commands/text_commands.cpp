// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/text_commands.h"

#include "commands/command_ids.h"
#include "ribbon/command_table.h"
#include "ribbon/ribbon.h"
#include "session/collage_session.h"

#include <QComboBox>

namespace tessaly {

namespace {

// Routes the Text tab's controls to the selected caption through the session's caption editing,
// and shows that caption back on the ribbon. The bind method registers each control id in the
// command table with an action and an enabled test, plus a checked test for the two check boxes.
// Each action unpacks the control's QVariant into one typed setter. The size, style and alignment
// setters then call showTextTab, so the ribbon matches what the caption now holds. The style ids
// and kStyleFlags are parallel arrays: position i is the same button and flag in toggleStyle, bind
// and showTextFormat.
constexpr int kStyleButtons[4] = {ID_TEXT_BOLD, ID_TEXT_ITALIC, ID_TEXT_UNDERLINE, ID_TEXT_STRIKEOUT};
constexpr TextStyleFlag kStyleFlags[4] = {TextStyleFlag::Bold, TextStyleFlag::Italic,
                                          TextStyleFlag::Underline, TextStyleFlag::Strikeout};
// The position of each id is the alignment value it sets and lights: 0 left, 1 centre, 2 right.
constexpr int kAlignButtons[3] = {ID_TEXT_ALIGN_LEFT, ID_TEXT_ALIGN_CENTER, ID_TEXT_ALIGN_RIGHT};

} // namespace

TextCommands::TextCommands(CommandContext& c)
    : context(c) {}

CollageSession& TextCommands::session() {
    return context.session;
}

void TextCommands::addText() {
    // The editor opens with empty text; when it returns no value, no caption is added.
    if (const std::optional<QString> typed = context.services.editText(QString())) session().addText(*typed);
}

void TextCommands::setFont(const QString& family) {
    session().captionEditing().setFont(family);
}

void TextCommands::setSize(const QString& typed) {
    // The typed text is read into a size before it is set, so list entries and free typing take
    // the same path.
    session().captionEditing().setSize(CaptionEditing::readTextSize(typed));
    // The box shows the size in force: a plain number, within the bound.
    showTextTab();
}

void TextCommands::toggleStyle(int button) {
    // The button indexes kStyleFlags without a check, so it must be 0 to 3; bind passes only
    // those.
    session().captionEditing().toggleStyle(kStyleFlags[button]);
    showTextTab();
}

void TextCommands::setAlignment(int alignment) {
    // The number is stored as given; showTextFormat later lights the align button whose position
    // equals it.
    session().captionEditing().setAlignment(alignment);
    showTextTab();
}

void TextCommands::setColor(QColor color) {
    // The caption keeps a packed ARGB value, which showTextTab turns back with QColor::fromRgba.
    session().captionEditing().setColor(argb(color));
}

void TextCommands::setBackgroundEnabled(bool on) {
    // One document-wide switch, so it goes to the session rather than to the selected caption;
    // bind reads it back from the document.
    session().setTextBackgroundEnabled(on);
}

void TextCommands::setOpacity(int opacity) {
    session().captionEditing().setOpacity(opacity);
}

void TextCommands::setBackColor(QColor color) {
    session().captionEditing().setBackColor(argb(color));
}

void TextCommands::setShadowEnabled(bool on) {
    session().setTextShadowEnabled(on);
}

void TextCommands::setShadowOffsetX(int offset) {
    // A slider moves one axis, but both offsets are set together, so the other one is read from
    // the caption. With no caption selected, nothing changes.
    if (const Caption* item = session().selectedCaption())
        session().captionEditing().setShadowOffsets(offset, item->shadowOffsetY);
}

void TextCommands::setShadowOffsetY(int offset) {
    if (const Caption* item = session().selectedCaption())
        session().captionEditing().setShadowOffsets(item->shadowOffsetX, offset);
}

void TextCommands::setShadowColor(QColor color) {
    session().captionEditing().setShadowColor(argb(color));
}

void TextCommands::bind(CommandTable& t) {
    // These enabled tests are shared by several controls, so they are built once.
    auto textSelected = [this] { return session().hasSelectedText(); };
    auto backgroundEditable = [this] { return session().canEditTextBackground(); };
    auto shadowEditable = [this] { return session().canEditTextShadow(); };
    // Adapts a member setter to a QVariant handler; for example, number(&TextCommands::setOpacity)
    // calls setOpacity(v.toInt()).
    auto number = [this](void (TextCommands::*set)(int)) {
        return [this, set](const QVariant& v) { (this->*set)(v.toInt()); };
    };
    auto color = [this](void (TextCommands::*set)(QColor)) {
        return [this, set](const QVariant& v) { (this->*set)(v.value<QColor>()); };
    };
    auto onOff = [this](void (TextCommands::*set)(bool)) {
        return [this, set](const QVariant& v) { (this->*set)(v.toBool()); };
    };

    t.add(ID_BTN_ADD_TEXT, {[this] { addText(); }, [this] { return session().canAddText(); }});
    t.add(ID_BTN_DEL_TEXT, {[this] { session().deleteSelectedText(); }, textSelected});
    t.add(ID_COMBO_FONT, {[this](const QVariant& v) { setFont(v.toString()); }, textSelected});
    t.add(ID_TEXT_SIZE, {[this](const QVariant& v) { setSize(v.toString()); }, textSelected});
    // The index is captured by value, so each button's handler keeps its own position.
    for (int i = 0; i < 4; ++i)
        t.add(kStyleButtons[i], {[this, i] { toggleStyle(i); }, textSelected});
    for (int i = 0; i < 3; ++i)
        t.add(kAlignButtons[i], {[this, i] { setAlignment(i); }, textSelected});
    t.add(ID_BUTTON_TEXT_COLOR, {color(&TextCommands::setColor), textSelected});

    // One switch each for all text items of all styles.
    t.add(ID_CHECK_TXT_BK, {onOff(&TextCommands::setBackgroundEnabled), textSelected,
                            [this] { return session().document().textBackgroundEnabled; }});
    // Opacity and back colour are enabled by the background test, not by selection alone.
    t.add(ID_SLIDER_TXT_OPAQUE, {number(&TextCommands::setOpacity), backgroundEditable});
    t.add(ID_BUTTON_TEXT_BK_COLOR, {color(&TextCommands::setBackColor), backgroundEditable});
    t.add(ID_CHECK_TXT_SHADOW, {onOff(&TextCommands::setShadowEnabled), textSelected,
                                [this] { return session().document().textShadowEnabled; }});
    // The shadow sliders and colour depend on the shadow test.
    t.add(ID_SLIDER_TX, {number(&TextCommands::setShadowOffsetX), shadowEditable});
    t.add(ID_SLIDER_TY, {number(&TextCommands::setShadowOffsetY), shadowEditable});
    t.add(ID_TXT_SHADOW_COLOR, {color(&TextCommands::setShadowColor), shadowEditable});
}

void TextCommands::showTextFormat(const Caption& item) {
    // A style field counts as on when it is nonzero.
    const int flags[4] = {item.bold, item.italic, item.underline, item.strikeout};
    for (int i = 0; i < 4; ++i)
        context.ribbon.setImageOn(kStyleButtons[i], flags[i] != 0);
    for (int i = 0; i < 3; ++i)
        context.ribbon.setImageOn(kAlignButtons[i], item.alignment == i);
}

void TextCommands::showTextTab() {
    const Caption* item = session().selectedCaption();
    // With no caption selected, the tab keeps what it showed.
    if (!item) return;
    Ribbon& ribbon = context.ribbon;
    showTextFormat(*item);
    // The cast yields null when the control is not a combo box, and the box is then skipped.
    if (auto* font = qobject_cast<QComboBox*>(ribbon.control(ID_COMBO_FONT))) {
        // A family the list does not hold (one that is not installed) still shows its name.
        // No list entry is current then, so opening the list previews nothing by itself.
        font->setCurrentIndex(font->findText(item->fontName, Qt::MatchFixedString));
        font->setEditText(item->fontName);
    }
    if (auto* size = qobject_cast<QComboBox*>(ribbon.control(ID_TEXT_SIZE))) {
        const QString shown = QString::number(item->fontSize);
        // When the size is not in the list, findText gives -1 and clears the current entry;
        // setEditText still shows it. For example, 13 in a list of 12 and 14 shows "13" with no
        // entry chosen.
        size->setCurrentIndex(size->findText(shown));
        size->setEditText(shown);
    }
    // Sliders and colour buttons always take the caption's stored values.
    ribbon.setPosition(ID_SLIDER_TXT_OPAQUE, item->backOpacity);
    ribbon.setPosition(ID_SLIDER_TX, item->shadowOffsetX);
    ribbon.setPosition(ID_SLIDER_TY, item->shadowOffsetY);
    ribbon.setColor(ID_BUTTON_TEXT_COLOR, QColor::fromRgba(item->textColor));
    ribbon.setColor(ID_BUTTON_TEXT_BK_COLOR, QColor::fromRgba(item->backColor));
    ribbon.setColor(ID_TXT_SHADOW_COLOR, QColor::fromRgba(item->shadowColor));
}

void TextCommands::previewItem(int id, const QString& text) {
    CollageSession& c = session();
    // A preview only applies to a selected caption; ids other than font and size are ignored.
    if (!c.hasSelectedText()) return;
    if (id == ID_COMBO_FONT)
        c.preview([&] { c.captionEditing().setFont(text); });
    else if (id == ID_TEXT_SIZE)
        c.preview([&] { c.captionEditing().setSize(CaptionEditing::readTextSize(text)); });
}

} // namespace tessaly
