// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>
#include <QString>

#include <functional>

#include "model/caption.h"
#include "model/collage_document.h"
#include "session/selection.h"

namespace tessaly {

// The four font style switches of a caption.
enum class TextStyleFlag { Bold, Italic, Underline, Strikeout };

// The Text tab's changes to the selected caption of the current style: which caption they
// touch, how a typed value reads and what each change does. The session owns it and hands it
// the way a change becomes one history entry; a change runs only while a caption is selected.
// Those marked "refits" size the box to the text again (its position stays).
class CaptionEditing {
public:
    // Runs `change` as one history entry named `name`, the page repainted inside it.
    using Step = std::function<void(const QString& name, const std::function<void()>& change)>;
    CaptionEditing(CollageDocument& document, const Selection& selection, Step step);

    // Typed text as a caption keeps it: every kind of line break a plain line feed, white
    // space trimmed.
    static QString captionText(const QString& typed);
    // A typed size: its leading decimal number (blanks and a sign before it allowed, 0 without
    // one), within 0..kMaxFontSize.
    static int readTextSize(const QString& typed);

    bool hasSelected() const;
    // Caption `index` of the current style, or null.
    Caption* forEdit(int index);
    Caption* selectedForEdit();

    // "Edit Text" (refits). False when none is selected.
    bool editText(const QString& typed);
    void setFont(const QString& family);             // refits
    void setSize(int size);                          // refits; bounded as readTextSize
    void setStyle(TextStyleFlag flag, bool on);      // refits
    void toggleStyle(TextStyleFlag flag);            // refits
    void setAlignment(int alignment);                // 0 left, 1 centre, 2 right
    void setColor(QRgb color);                       // stored opaque
    void setBackColor(QRgb color);                   // stored opaque
    void setOpacity(int opacity);                    // 0..255
    void setShadowOffsets(int offsetX, int offsetY); // 0..10 each; refits
    void setShadowColor(QRgb color);                 // stored opaque

private:
    void changeSelected(const QString& name, bool refit, const std::function<void(Caption&)>& change);

    CollageDocument& doc;
    const Selection& selected;
    Step step;
};

} // namespace tessaly
