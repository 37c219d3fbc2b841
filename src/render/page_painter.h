// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "io/decode_budget.h"
#include "model/collage_document.h"
#include "model/draw_context.h"
#include "model/result.h"
#include "render/cell_resampler.h"
#include "render/text_painter.h"

namespace tessaly {

// Reports how many of the page's cells are drawn so far.
using RenderProgress = std::function<void(int done, int total)>;

// A cell whose framing waits for a look at its photo, framed from that photo: decoded whole and
// upright at no less than the size it is drawn at. Returns the cell as it is to be drawn. Called
// on the decoding workers, several at once.
using FramingFromPhoto = std::function<Cell(const Cell& c, const QImage& photo)>;

// One drawing of the page onto a target: the page's pixel size there, where its top-left
// corner lands, and what is left unread or asked to stop.
struct PagePass {
    QSize page;                      // the page in target pixels
    QPointF origin;                  // where the page's corner lands on the target
    bool transparentAsWhite = false; // paper has no transparency
    bool shadowsFirst = false;       // every shadow before any cell: none falls on a neighbour
    // The page's own pixel size, at which a tiled pattern shows at its natural size; empty: `page`.
    QSize pagePixels;
    RenderProgress progress;         // cells drawn so far
    QStringList* warnings = nullptr; // what was left undrawn, one line each
    QStringList* unread = nullptr;   // the photos among it that could not be decoded, by path
    const std::atomic<bool>* cancel = nullptr;
    int jpegQuality = 100; // 1..100, for a page written as JPEG
    // Frames the cells still awaiting their focus (smart framing) as their photos are decoded, so
    // that looking at a photo costs no decode of its own and overlaps the others' decodes. Only
    // cells drawn into their page pixels (unturned) are framed so; turned ones must be framed
    // before the pass.
    FramingFromPhoto frameFromPhoto;

    bool cancelled() const { return cancel && cancel->load(); }
};

// Where the photos of a pass come from: decoded from their files at the size they are drawn
// at (export, print), or the working copies (previews).
class PhotoSource {
public:
    struct Request {
        QString path;
        QSize minSize; // invalid: nothing to decode
        const QImage* workingCopy = nullptr;
        // Where an unturned cell's photo lands; the decoder reads only the part that shows.
        std::optional<AxisPlacement> placement;
        QRectF window; // that part, in fractions of the upright photo; invalid: all of it
        // Run on the decoding worker with the part of the photo decoded (fractions of the
        // upright photo); a source that decodes nothing may ignore it.
        std::function<QImage(const QImage& photo, const QRectF& area)> finish;
    };
    virtual ~PhotoSource() = default;
    // The photos of the cells, in list order; taken one by one with take(i), i increasing.
    virtual void prepare(std::vector<Request> requests) = 0;
    virtual QImage take(size_t i) = 0;
};

// Decodes each photo from its file once, at no less than its drawn size, a few ahead of the
// painter and within one memory budget.
// `budgetBytes` bounds the decodes in flight and the photos decoded ahead; `ahead` is how many
// photos may be decoded before they are taken (0: twice the cores).
std::unique_ptr<PhotoSource> filePhotoSource(qint64 budgetBytes = qint64(kDecodeBudgetMb) * 1024 * 1024,
                                             int ahead = 0);
// The cells' working copies as they are (no file is read).
std::unique_ptr<PhotoSource> workingCopySource();

// The drawing context of a pass over the document's current style.
CellDrawContext pagePassContext(const CollageDocument& d, const PagePass& pass);
// What each cell of `cells` needs decoded for a pass drawn through `target` (the painter's
// transform): unturned cells are drawn into their pixels by the decoding worker.
std::vector<PhotoSource::Request> photoRequests(const CellList& cells, const CellDrawContext& ctx,
                                                const QTransform& target, const QRectF& visible,
                                                const FramingFromPhoto& frameFromPhoto = {});
// Adds the warning of a cell whose photo was laid out from its header but could not be decoded.
void warnIfUnread(const Cell& c, const QImage& photo, const PagePass& pass, QStringList& warned);

// The background: colour, stretched picture or tiled pattern, or transparency. False when the
// picture or pattern could not be read. `pattern` may hold the pattern already decoded.
bool drawPageBackground(QPainter& g, const CollageDocument& d, QRectF area, double patternScaleX,
                        double patternScaleY, const QImage& pattern, const QImage& stretched);

// The text items of the current style, in list order, moved and scaled as given.
void drawTextItems(QPainter& g, const CollageDocument& d, const QRect& clip, int offsetX = 0, int offsetY = 0,
                   double scaleX = 1.0, double scaleY = 1.0);

// The page: background, cells (shadows, frames, photos) and captions, scaled from the client
// size the collage was laid out in to `pass.page`. False when the pass was cancelled.
bool paintPage(QPainter& g, const CollageDocument& d, const PagePass& pass, PhotoSource& photos);

// The page at `page` pixels with every photo decoded again at no less than the size it is drawn
// at. Nothing when the page cannot be allocated or the pass was cancelled (see `error`).
std::optional<QImage> renderPage(const CollageDocument& d, QSize page, QString* error, PagePass pass = {});

} // namespace tessaly
