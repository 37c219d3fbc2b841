// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"
#include "session/history.h"

#include <algorithm>
#include <functional>

namespace tessaly {

namespace {

// The ribbon offers 0..10 for the shadow's offsets.
constexpr int kMaxTextShadowOffset = 10;

int& styleField(Caption& item, TextStyleFlag flag) {
    switch (flag) {
    case TextStyleFlag::Bold:
        return item.bold;
    case TextStyleFlag::Italic:
        return item.italic;
    case TextStyleFlag::Underline:
        return item.underline;
    case TextStyleFlag::Strikeout:
        break;
    }
    return item.strikeout;
}

QString styleName(TextStyleFlag flag) {
    switch (flag) {
    case TextStyleFlag::Bold:
        return QStringLiteral(QT_TRANSLATE_NOOP("History", "Bold"));
    case TextStyleFlag::Italic:
        return QStringLiteral(QT_TRANSLATE_NOOP("History", "Italic"));
    case TextStyleFlag::Underline:
        return QStringLiteral(QT_TRANSLATE_NOOP("History", "Underline"));
    case TextStyleFlag::Strikeout:
        break;
    }
    return QStringLiteral(QT_TRANSLATE_NOOP("History", "Strikeout"));
}

QRgb opaque(QRgb color) {
    return 0xFF000000u | (color & 0x00FFFFFFu);
}

} // namespace

// A refit sizes the box to the text again, so the handles follow the new box.
void CollageSession::changeSelectedCaption(const QString& name, bool refit,
                                           const std::function<void(Caption&)>& change) {
    if (!hasSelectedText()) return;
    record(name, [&] {
        Caption& item = *selectedCaptionForEdit();
        change(item);
        if (refit) {
            item.fitToText();
            item.holdText(QSizeF(doc.clientWidth, doc.clientHeight));
        }
        requestRepaint();
    });
}

bool CollageSession::hasSelectedText() const {
    const CaptionList* texts = doc.textsOf(doc.style);
    return texts && selected.caption && *selected.caption >= 0 && *selected.caption < int(texts->size());
}

QString CollageSession::captionText(const QString& typed) {
    // The editor may hand over LF, CR, CR LF or the Unicode line and paragraph separators
    // (Shift+Enter); the caption keeps plain line feeds.
    QString s = typed;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar c : {QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        s.replace(c, QLatin1Char('\n'));
    return s.trimmed();
}

int CollageSession::readTextSize(const QString& typed) {
    int i = 0;
    const int n = int(typed.size());
    while (i < n && typed[i].isSpace())
        ++i;
    bool negative = false;
    if (i < n && (typed[i] == QLatin1Char('+') || typed[i] == QLatin1Char('-'))) negative = typed[i++] == '-';
    long long value = 0;
    // Digits past the bound change nothing, however many are typed.
    for (; i < n && typed[i] >= QLatin1Char('0') && typed[i] <= QLatin1Char('9'); ++i)
        value = std::min<long long>(value * 10 + (typed[i].unicode() - '0'), kMaxFontSize);
    return negative ? 0 : int(value);
}

const Caption* CollageSession::addText(const QString& typed) {
    if (!canAddText()) return nullptr;
    // A blank text would be an invisible caption nobody can find again: nothing is added.
    const QString text = captionText(typed);
    if (text.isEmpty()) return nullptr;
    const Caption* added = nullptr;
    record(QStringLiteral(QT_TRANSLATE_NOOP("History", "Add Text")), [&] { added = addCaption(text); });
    return added;
}

bool CollageSession::editSelectedText(const QString& typed) {
    if (!hasSelectedText()) return false;
    changeSelectedCaption(QStringLiteral(QT_TRANSLATE_NOOP("History", "Edit Text")), true,
                          [&](Caption& t) { t.text = captionText(typed); });
    return true;
}

void CollageSession::deleteSelectedText() {
    if (!hasSelectedText()) return;
    record(QStringLiteral(QT_TRANSLATE_NOOP("History", "Delete Text")), [&] {
        CaptionList& texts = *doc.textsOf(doc.style);
        texts.erase(texts.begin() + *selected.caption);
        hideOverlays(true, true);
        selected.caption.reset();
        requestRepaint();
    });
    emit selectionChanged(selected);
    emit textSelected(-1);
}

void CollageSession::setTextFont(const QString& family) {
    if (family.trimmed().isEmpty()) return;
    changeSelectedCaption(QStringLiteral(QT_TRANSLATE_NOOP("History", "Font")), true,
                          [&](Caption& t) { t.fontName = family; });
}

void CollageSession::setTextSize(int size) {
    const int bounded = std::clamp(size, 0, kMaxFontSize);
    changeSelectedCaption(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Size")), true,
                          [&](Caption& t) { t.fontSize = bounded; });
}

void CollageSession::setTextStyle(TextStyleFlag flag, bool on) {
    changeSelectedCaption(styleName(flag), true, [&](Caption& t) { styleField(t, flag) = on ? 1 : 0; });
}

void CollageSession::toggleTextStyle(TextStyleFlag flag) {
    if (Caption* item = selectedCaptionForEdit()) setTextStyle(flag, styleField(*item, flag) == 0);
}

void CollageSession::setTextAlignment(int alignment) {
    if (alignment < 0 || alignment > 2) return;
    static const QString names[3] = {QStringLiteral(QT_TRANSLATE_NOOP("History", "Align Left")),
                                     QStringLiteral(QT_TRANSLATE_NOOP("History", "Center")),
                                     QStringLiteral(QT_TRANSLATE_NOOP("History", "Align Right"))};
    changeSelectedCaption(names[alignment], false, [&](Caption& t) { t.alignment = alignment; });
}

void CollageSession::setTextColor(QRgb color) {
    changeSelectedCaption(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Color")), false,
                          [&](Caption& t) { t.textColor = opaque(color); });
}

void CollageSession::setTextBackColor(QRgb color) {
    changeSelectedCaption(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Background Color")), false,
                          [&](Caption& t) { t.backColor = opaque(color); });
}

void CollageSession::setTextOpacity(int opacity) {
    const int bounded = std::clamp(opacity, 0, 255);
    changeSelectedCaption(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Opacity")), false,
                          [&](Caption& t) { t.backOpacity = bounded; });
}

void CollageSession::setTextShadowOffsets(int offsetX, int offsetY) {
    const int x = std::clamp(offsetX, 0, kMaxTextShadowOffset);
    const int y = std::clamp(offsetY, 0, kMaxTextShadowOffset);
    changeSelectedCaption(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Shadow Offset")), true,
                          [&](Caption& t) {
                              t.shadowOffsetX = x;
                              t.shadowOffsetY = y;
                          });
}

void CollageSession::setTextShadowColor(QRgb color) {
    changeSelectedCaption(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Shadow Color")), false,
                          [&](Caption& t) { t.shadowColor = opaque(color); });
}

void CollageSession::selectCaption(std::optional<int> index) {
    if (index && !captionForEdit(*index)) index.reset();
    if (selected.caption == index) return;
    selected.caption = index;
    emit selectionChanged(selected);
}

void CollageSession::showCaptionSettings(std::optional<int> index) {
    selectCaption(index);
    emit textSelected(selected.caption.value_or(-1));
}

void CollageSession::preview(const std::function<void()>& change) {
    if (inGesture()) return; // a press on the page owns the collage until its release
    history().notePreview();
    ++previewDepth;
    change();
    --previewDepth;
}

void CollageSession::dismissPreview() {
    std::optional<CollageDocument> before = history().takePreview();
    if (!before) return;
    // The lists are as they were, so the selection still names the same objects.
    putBack(*before);
}

} // namespace tessaly
