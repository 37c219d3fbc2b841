// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/caption_editing.h"

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

// The ribbon offers 0..10 for the shadow's offsets.
constexpr int kMaxTextShadowOffset = 10;

// Returns a reference into the caption so that callers can read or assign the flag; Strikeout and
// any value outside the four fall through to strikeout.
bool& styleField(Caption& item, TextStyleFlag flag) {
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

// Names for history entries, marked for translation in the History context; Strikeout and unlisted
// values fall through to the last return.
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

// Sets the alpha byte to full and keeps the colour, so 0x80336699 becomes 0xFF336699.
QRgb opaque(QRgb color) {
    return 0xFF000000u | (color & 0x00FFFFFFu);
}

} // namespace

CaptionEditing::CaptionEditing(CollageDocument& document, const Selection& selection, Step stepper)
    : doc(document)
    , selected(selection)
    , step(std::move(stepper)) {}

QString CaptionEditing::captionText(const QString& typed) {
    // The editor may hand over LF, CR, CR LF or the Unicode line and paragraph separators
    // (Shift+Enter); the caption keeps plain line feeds.
    QString s = typed;
    // CR LF is replaced first; replacing CR alone first would turn each CR LF into two line feeds.
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (QChar c : {QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        s.replace(c, QLatin1Char('\n'));
    return s.trimmed();
}

int CaptionEditing::readTextSize(const QString& typed) {
    int i = 0;
    const int n = int(typed.size());
    while (i < n && typed[i].isSpace())
        ++i;
    bool negative = false;
    // A minus sign gives 0 whatever digits follow; a plus is skipped.
    if (i < n && (typed[i] == QLatin1Char('+') || typed[i] == QLatin1Char('-'))) negative = typed[i++] == '-';
    long long value = 0;
    // Digits past the bound change nothing, however many are typed.
    for (; i < n && typed[i] >= QLatin1Char('0') && typed[i] <= QLatin1Char('9'); ++i)
        value = std::min<long long>(value * 10 + (typed[i].unicode() - '0'), kMaxFontSize);
    // For example "  48pt" reads 48, "-12" reads 0 and "abc" reads 0.
    return negative ? 0 : int(value);
}

// True only when the selection is set and its index lies within the current style's caption list;
// a stale index gives false.
bool CaptionEditing::hasSelected() const {
    const CaptionList* texts = doc.textsOf(doc.style);
    return texts && selected.caption && *selected.caption >= 0 && *selected.caption < int(texts->size());
}

// Null when the current style has no caption list or the index is out of range.
Caption* CaptionEditing::forEdit(int index) {
    CaptionList* texts = doc.textsOf(doc.style);
    if (!texts || index < 0 || index >= int(texts->size())) return nullptr;
    return &(*texts)[size_t(index)];
}

Caption* CaptionEditing::selectedForEdit() {
    return selected.caption ? forEdit(*selected.caption) : nullptr;
}

// A refit sizes the box to the text again, so the handles follow the new box.
void CaptionEditing::changeSelected(const QString& name, bool refit,
                                    const std::function<void(Caption&)>& change) {
    // Checked before stepping, so a change with nothing selected makes no history entry.
    if (!hasSelected()) return;
    step(name, [&] {
        // The hasSelected check above is what keeps this dereference from being null.
        Caption& item = *selectedForEdit();
        change(item);
        if (refit) {
            item.fitToText();
            // holdText runs after fitToText and is given the client size.
            item.holdText(QSizeF(doc.clientWidth, doc.clientHeight));
        }
    });
}

bool CaptionEditing::editText(const QString& typed) {
    if (!hasSelected()) return false;
    changeSelected(QStringLiteral(QT_TRANSLATE_NOOP("History", "Edit Text")), true,
                   [&](Caption& t) { t.text = captionText(typed); });
    return true;
}

void CaptionEditing::setFont(const QString& family) {
    // A blank or all-space family is ignored; a family that passes is stored as given, untrimmed.
    if (family.trimmed().isEmpty()) return;
    changeSelected(QStringLiteral(QT_TRANSLATE_NOOP("History", "Font")), true,
                   [&](Caption& t) { t.fontName = family; });
}

void CaptionEditing::setSize(int size) {
    // The size is clamped outside the lambda, so a negative size stores 0.
    const int bounded = std::clamp(size, 0, kMaxFontSize);
    changeSelected(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Size")), true,
                   [&](Caption& t) { t.fontSize = bounded; });
}

void CaptionEditing::setStyle(TextStyleFlag flag, bool on) {
    changeSelected(styleName(flag), true, [&](Caption& t) { styleField(t, flag) = on; });
}

// Reads the current flag and sets its opposite through setStyle, so the toggle gets that flag's
// history name and a refit; with nothing selected nothing happens.
void CaptionEditing::toggleStyle(TextStyleFlag flag) {
    if (Caption* item = selectedForEdit()) setStyle(flag, !styleField(*item, flag));
}

void CaptionEditing::setAlignment(int alignment) {
    // Values outside 0..2 are ignored, which also keeps the names index in range.
    if (alignment < 0 || alignment > 2) return;
    static const QString names[3] = {QStringLiteral(QT_TRANSLATE_NOOP("History", "Align Left")),
                                     QStringLiteral(QT_TRANSLATE_NOOP("History", "Center")),
                                     QStringLiteral(QT_TRANSLATE_NOOP("History", "Align Right"))};
    changeSelected(names[alignment], false, [&](Caption& t) { t.alignment = alignment; });
}

void CaptionEditing::setColor(QRgb color) {
    changeSelected(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Color")), false,
                   [&](Caption& t) { t.textColor = opaque(color); });
}

void CaptionEditing::setBackColor(QRgb color) {
    changeSelected(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Background Color")), false,
                   [&](Caption& t) { t.backColor = opaque(color); });
}

void CaptionEditing::setOpacity(int opacity) {
    // The background box opacity: 300 stores 255 and -5 stores 0.
    const int bounded = std::clamp(opacity, 0, 255);
    changeSelected(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Opacity")), false,
                   [&](Caption& t) { t.backOpacity = bounded; });
}

void CaptionEditing::setShadowOffsets(int offsetX, int offsetY) {
    // Each offset is clamped separately, so (-3, 14) stores (0, 10).
    const int x = std::clamp(offsetX, 0, kMaxTextShadowOffset);
    const int y = std::clamp(offsetY, 0, kMaxTextShadowOffset);
    changeSelected(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Shadow Offset")), true, [&](Caption& t) {
        t.shadowOffsetX = x;
        t.shadowOffsetY = y;
    });
}

void CaptionEditing::setShadowColor(QRgb color) {
    changeSelected(QStringLiteral(QT_TRANSLATE_NOOP("History", "Text Shadow Color")), false,
                   [&](Caption& t) { t.shadowColor = opaque(color); });
}

} // namespace tessaly
