// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/collage_session.h"

#include "io/image_io.h"
#include "session/picture_arrivals.h"

#include <algorithm>

namespace tessaly {

namespace {

// A cell whose photo is placed but whose working copy has not arrived yet.
bool waitsForPicture(const Cell& c) {
    return c.hasPhoto() && (isHeaderOnlyStandIn(c.image) || isPreview(c.image));
}

} // namespace

void CollageSession::setPicturesArriveLater(bool on, const ThumbnailCache& previews) {
    delete arrivals;
    arrivals = nullptr;
    arrivedPictures.clear();
    if (!on) return;
    if (std::unique_ptr<PictureArrivals> started = PictureArrivals::takeEarly()) {
        arrivals = started.release();
        arrivals->setParent(this);
    } else {
        arrivals = new PictureArrivals(previews, this);
    }
    connect(arrivals, &PictureArrivals::previewArrived, this,
            [this](const QString& path, const QImage& picture) { pictureArrived(path, picture, true); });
    connect(arrivals, &PictureArrivals::arrived, this,
            [this](const QString& path, const QImage& picture) { pictureArrived(path, picture, false); });
}

bool CollageSession::picturesPending() const {
    for (const CellList* cells : doc.allCellLists())
        if (std::any_of(cells->begin(), cells->end(), waitsForPicture)) return true;
    return false;
}

std::vector<CollageSession::PlacedPicture> CollageSession::picturesFor(const QStringList& paths) {
    std::vector<PlacedPicture> out;
    out.reserve(size_t(paths.size()));
    if (!arrivals) {
        for (const QImage& image : loadWorkingCopies(paths))
            out.push_back({image, image.size()});
        return out;
    }
    // Only the headers are read here: the cells take their shape at once.
    for (const QString& path : paths) {
        if (const auto known = arrivedPictures.constFind(path); known != arrivedPictures.constEnd()) {
            out.push_back({*known, known->size()});
            continue;
        }
        const QSize upright = PhotoDecoder(path).uprightSize();
        if (upright.isValid() && !upright.isEmpty())
            out.push_back({headerOnlyStandIn(), workingCopySize(upright)});
        else
            out.push_back({});
    }
    return out;
}

void CollageSession::fillArrivedPictures() {
    for (CellList* cells : doc.allCellLists())
        for (Cell& c : *cells) {
            if (!waitsForPicture(c)) continue;
            const auto known = arrivedPictures.constFind(c.path);
            if (known == arrivedPictures.constEnd()) continue;
            c.image = *known;
            if (!c.image.isNull()) {
                c.imageWidth = c.image.width();
                c.imageHeight = c.image.height();
            }
        }
}

void CollageSession::requestPictures() {
    if (!arrivals) return;
    fillArrivedPictures();
    const CellList* current = doc.currentCells();
    const QRectF view = screenArea && !screenArea->isEmpty()
                            ? QRectF(*screenArea)
                            : QRectF(0, 0, doc.clientWidth, doc.clientHeight);
    struct Candidate {
        double order;
        PictureArrivals::Want want;
    };
    std::vector<Candidate> candidates;
    for (const CellList* cells : doc.allCellLists())
        for (size_t i = 0; i < cells->size(); ++i) {
            const Cell& c = (*cells)[i];
            if (!waitsForPicture(c) || isPreview(c.image)) continue;
            // What shows comes first, the nearest to the middle of the view first; then the
            // cells out of view, then the photos kept by the other styles.
            double order = 4e12 + double(i);
            if (cells == current) {
                const QPointF d = c.center() - view.center();
                order = (c.rect().intersects(view) ? 0 : 1e12) + d.x() * d.x() + d.y() * d.y();
            }
            candidates.push_back({order, {c.path, QSize(c.imageWidth, c.imageHeight)}});
        }
    if (candidates.empty()) return;
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.order < b.order; });
    std::vector<PictureArrivals::Want> wants;
    wants.reserve(candidates.size());
    for (const Candidate& c : candidates)
        wants.push_back(c.want);
    arrivals->request(wants);
}

void CollageSession::pictureArrived(const QString& path, const QImage& image, bool preview) {
    if (!preview) {
        arrivedPictures.insert(path, image);
        if (image.isNull() && !unreadableArrivals.contains(path)) unreadableArrivals.push_back(path);
    }
    const CellList* current = doc.currentCells();
    const CellDrawContext ctx = drawContext();
    // Only the cells that show the photo are drawn again: pictures arrive one by one, and the
    // window's thread is better spent on the next than on repainting the whole page each time.
    QRect shown;
    for (CellList* cells : doc.allCellLists())
        for (Cell& c : *cells) {
            if (c.path != path || !waitsForPicture(c)) continue;
            c.image = image;
            if (!preview && !image.isNull()) {
                c.imageWidth = image.width();
                c.imageHeight = image.height();
            }
            if (cells == current) shown |= c.repaintRect(ctx).toQRect();
        }
    if (!shown.isEmpty()) requestRepaint(shown);
    // Photos found unreadable are named together once the last picture has come.
    if (!unreadableArrivals.isEmpty() && arrivals->outstanding() == 0) {
        const QStringList unreadable = unreadableArrivals;
        unreadableArrivals.clear();
        reportUnreadable(unreadable);
    }
}

} // namespace tessaly
