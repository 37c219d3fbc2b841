// SPDX-License-Identifier: GPL-3.0-or-later
#include "commands/page_commands.h"

#include "commands/command_ids.h"
#include "model/page_size.h"
#include "ribbon/command_table.h"
#include "ribbon/ribbon.h"
#include "session/collage_session.h"

namespace tessaly {

namespace {

// Maps each margin slider to the side it edits. The Side value indexes the four-element margin
// arrays in setMargin and showDocument, so the enum order Left, Top, Right, Bottom must match
// those arrays.
constexpr std::pair<int, PageCommands::Side> kMarginSliders[4] = {
    {ID_SLIDER_MARGIN_LEFT, PageCommands::Side::Left},
    {ID_SLIDER_MARGIN_TOP, PageCommands::Side::Top},
    {ID_SLIDER_MARGIN_RIGHT, PageCommands::Side::Right},
    {ID_SLIDER_MARGIN_BOTTOM, PageCommands::Side::Bottom}};

} // namespace

PageCommands::PageCommands(CommandContext& c)
    : context(c) {}

CollageSession& PageCommands::session() {
    return context.session;
}

// Reads the size back from the session, so the edits show the size in force rather than what was
// typed.
void PageCommands::showPageSize() {
    const QSize page = session().getPageSize();
    context.ribbon.setText(ID_EDIT_PAGE_WIDTH, QString::number(page.width()));
    context.ribbon.setText(ID_EDIT_PAGE_HEIGHT, QString::number(page.height()));
}

// An out-of-range preset is ignored, and the status line is not refreshed for it.
void PageCommands::choosePreset(int preset) {
    if (preset < 0 || preset >= kPresetCount) return;
    session().setPagePreset(preset);
    // The window is told of the new shape before the edits are rewritten.
    context.services.pageShapeChanged();
    showPageSize();
    context.services.summaryChanged();
}

// A width or height of 0 or less means nothing was typed. The session, the shape and the edits
// then stay as they are, but the status line is still refreshed.
void PageCommands::setSize(int width, int height) {
    if (width > 0 && height > 0) {
        // A non-empty message from pageSizeError rejects the size: the user is warned, and the
        // page keeps its old size.
        const QString error = pageSizeError(width, height);
        if (!error.isEmpty()) {
            context.services.warn(error);
        } else {
            session().setCustomPageSize(width, height);
            context.services.pageShapeChanged();
            // An accepted typed size switches the size list to the custom entry.
            context.ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, kPresetCustom);
        }
        // The edits show the size in force.
        showPageSize();
    }
    context.services.summaryChanged();
}

// The typed width is paired with the page's current height; setHeight does the mirror.
void PageCommands::setWidth(int width) {
    setSize(width, session().getPageSize().height());
}

void PageCommands::setHeight(int height) {
    setSize(session().getPageSize().width(), height);
}

// A square page is left alone, because swapping its sides would change nothing.
void PageCommands::turnPage() {
    CollageSession& c = session();
    const QSize now = c.getPageSize();
    if (now.width() == now.height()) return;
    // A negative result means the current preset has no twin in the other orientation.
    const int twin = turnedPreset(c.document().pagePreset);
    if (twin >= 0) {
        c.setPagePreset(twin);
        context.ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, twin);
    } else {
        // Without a twin, the sides are swapped as a custom size: 800x600 becomes 600x800.
        c.setCustomPageSize(now.height(), now.width());
        context.ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, kPresetCustom);
    }
    context.services.pageShapeChanged();
    showPageSize();
    context.services.summaryChanged();
}

void PageCommands::setTransparent(bool on) {
    session().setTransparent(on);
}

void PageCommands::setColor(QColor color) {
    session().setBackgroundColor(argb(color));
}

void PageCommands::chooseImage() {
    const QString path = context.services.chooseBackgroundImage();
    // A cancelled dialog gives an empty path and leaves the background unchanged; a chosen image
    // is stretched over the page.
    if (!path.isEmpty()) session().setBackgroundImage(path, BackgroundImageMode::Stretched);
}

void PageCommands::choosePattern(int index) {
    // patternPath is asked even for a negative index. Only a non-negative index that yields a file
    // sets the tiled background.
    const QString path = context.services.patternPath(index);
    if (index >= 0 && !path.isEmpty()) session().setBackgroundImage(path, BackgroundImageMode::Tiled);
}

// Copies the four current margins, replaces the one side and sets all four together, so the other
// sides keep their values.
void PageCommands::setMargin(Side side, int value) {
    const CollageDocument& d = session().document();
    int margins[4] = {d.marginLeft, d.marginTop, d.marginRight, d.marginBottom};
    margins[int(side)] = value;
    session().setMargins(margins[0], margins[1], margins[2], margins[3]);
}

void PageCommands::showDocument(const CollageDocument& d) {
    // A preset outside 0..kPresetCount-1 leaves the size list's selection as it was.
    if (d.pagePreset >= 0 && d.pagePreset < kPresetCount)
        context.ribbon.setCurrentIndex(ID_COMBO_PAGE_SIZE, d.pagePreset);
    showPageSize();
    // fromRgba keeps the stored alpha, which argb makes opaque when a colour is set.
    context.ribbon.setColor(ID_BUTTON_PAGE_COLOR, QColor::fromRgba(d.backgroundColor));
    const int margins[4] = {d.marginLeft, d.marginTop, d.marginRight, d.marginBottom};
    for (const auto& [id, side] : kMarginSliders)
        context.ribbon.setPosition(id, margins[int(side)]);
}

void PageCommands::bind(CommandTable& t) {
    // The colour, image and pattern entries are enabled only while the page is not transparent.
    auto opaquePage = [this] { return !session().document().transparent; };

    t.add(ID_COMBO_PAGE_SIZE, {[this](const QVariant& v) { choosePreset(v.toInt()); }});
    t.add(ID_EDIT_PAGE_WIDTH, {[this](const QVariant& v) { setWidth(v.toInt()); }});
    t.add(ID_EDIT_PAGE_HEIGHT, {[this](const QVariant& v) { setHeight(v.toInt()); }});
    // Turn is enabled only for a page that is not square, the same test turnPage makes.
    t.add(ID_BUTTON_TURN_PAGE, {[this] { turnPage(); },
                                [this] {
                                    const QSize s = session().getPageSize();
                                    return s.width() != s.height();
                                }});
    t.add(ID_CHECK_TRANSPARENT, {[this](const QVariant& v) { setTransparent(v.toBool()); },
                                 {},
                                 [this] { return session().document().transparent; }});
    t.add(ID_BUTTON_PAGE_COLOR, {[this](const QVariant& v) { setColor(v.value<QColor>()); }, opaquePage});
    t.add(ID_BUTTON_PAGE_IMAGE, {[this] { chooseImage(); }, opaquePage});
    t.add(ID_GALLERY_PATTERN, {[this](const QVariant& v) { choosePattern(v.toInt()); }, opaquePage});
    // Each slider's handler captures its own Side by value.
    for (const auto& [id, side] : kMarginSliders)
        t.add(id, {[this, s = side](const QVariant& v) { setMargin(s, v.toInt()); }});
}

} // namespace tessaly
