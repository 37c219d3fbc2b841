// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/project_file.h"

#include "io/image_io.h"
#include "io/native_path.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace tessaly {

namespace {

// Builds a JSON array in the order given, which is the order the file's readers expect (for
// rectangles x, y, width, height, or left, top, right, bottom).
QJsonArray ints(std::initializer_list<int> values) {
    QJsonArray a;
    for (int v : values)
        a.append(v);
    return a;
}

QJsonArray reals(std::initializer_list<double> values) {
    QJsonArray a;
    for (double v : values)
        a.append(v);
    return a;
}

// Colours are written as Qt's "#AARRGGBB" text with alpha first: opaque red becomes "#ffff0000".
QString colorText(QRgb c) {
    return QColor::fromRgba(c).name(QColor::HexArgb);
}

// An empty path is written as JSON null. Otherwise the path is written twice, as an absolute path
// and relative to `base`, so a project moved together with its photos can still find them.
QJsonValue fileRef(const QString& path, const QDir& base) {
    if (path.isEmpty()) return QJsonValue::Null;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    return QJsonObject{{"path", absolute}, {"relativePath", base.relativeFilePath(absolute)}};
}

QJsonArray boxJson(const QRectF& r) {
    return reals({r.x(), r.y(), r.width(), r.height()});
}

// Each face and the point of interest are written as x, y, width, height boxes.
QJsonObject focusJson(const PhotoFocus& f) {
    QJsonArray faces;
    for (const QRectF& r : f.faces)
        faces.append(boxJson(r));
    return QJsonObject{{"faces", faces}, {"interest", boxJson(f.interest)}};
}

// Flags such as cropToCell are stored as 0 or 1, while userFramed is stored as a JSON boolean. The
// photo is written as a file reference relative to the project's folder.
QJsonObject cellJson(const Cell& c, const QDir& base) {
    QJsonObject o{
        {"rect", reals({c.x, c.y, c.width, c.height})},
        {"cropToCell", int(c.cropToCell)},
        {"rotation", c.rotation},
        {"rotationDelta", c.rotationDelta},
        {"pictureRotationDelta", c.pictureRotationDelta},
        {"index", c.index},
        {"photo", fileRef(c.path, base)},
        {"imageSize", ints({c.imageWidth, c.imageHeight})},
        {"pictureRect", ints({c.pictureRect.x, c.pictureRect.y, c.pictureRect.w, c.pictureRect.h})},
        {"sourceRect", ints({c.sourceRect.x, c.sourceRect.y, c.sourceRect.w, c.sourceRect.h})},
        {"drawOffset", ints({c.drawOffsetX, c.drawOffsetY})},
        {"drawRect", reals({c.drawRect.x(), c.drawRect.y(), c.drawRect.width(), c.drawRect.height()})},
        {"pictureRotation", c.pictureRotation},
        {"userFramed", c.userFramed},
    };
    // The "focus" key is written only when the cell has one, so its absence means no focus.
    if (c.focus) o.insert(QStringLiteral("focus"), focusJson(*c.focus));
    return o;
}

// Children, parent and cell are written as the stored numbers, with no check here that they are
// valid indices. A node with no orientation is written as -1.
QJsonObject nodeJson(const SplitNode& n) {
    return QJsonObject{
        {"rect", ints({n.left, n.top, n.right, n.bottom})},
        {"cell", n.cell},
        {"split", n.isSplit},
        {"orientation", n.orientation ? int(*n.orientation) : -1},
        {"ratio", n.ratio},
        {"first", n.first},
        {"second", n.second},
        {"spacing", n.spacing},
        {"halfGap", n.halfGap},
        {"parent", n.parent},
    };
}

QJsonObject captionJson(const Caption& t) {
    return QJsonObject{
        {"text", t.text},
        {"font", t.fontName},
        {"size", t.fontSize},
        {"color", colorText(t.textColor)},
        {"bold", int(t.bold)},
        {"italic", int(t.italic)},
        {"underline", int(t.underline)},
        {"strikeout", int(t.strikeout)},
        {"backColor", colorText(t.backColor)},
        {"backOpacity", t.backOpacity},
        {"alignment", t.alignment},
        {"shadowOffset", ints({t.shadowOffsetX, t.shadowOffsetY})},
        {"shadowColor", colorText(t.shadowColor)},
        {"box", reals({t.x, t.y, t.width, t.height})},
        {"rotation", t.rotation},
        {"rotationDelta", t.rotationDelta},
    };
}

// Keeps the list's order, so indices stored elsewhere (such as the classic tree's node links)
// still refer to the same entries. An empty list gives an empty array.
template <class List, class ToJson> QJsonArray listJson(const List& list, ToJson toJson) {
    QJsonArray a;
    for (const auto& item : list)
        a.append(toJson(item));
    return a;
}

QJsonArray areaJson(const IntRect& r) {
    return ints({r.left, r.top, r.right, r.bottom});
}

// Any style not named here is written as "none".
QString styleName(CollageStyle s) {
    switch (s) {
    case CollageStyle::Grid:
        return QStringLiteral("grid");
    case CollageStyle::Classic:
        return QStringLiteral("classic");
    case CollageStyle::Free:
        return QStringLiteral("free");
    case CollageStyle::Fit:
        return QStringLiteral("fit");
    default:
        return QStringLiteral("none");
    }
}

} // namespace

// `base` is the folder that holds `projectPath`, and it works out even when the project file does
// not exist yet. The entries of textItems from 0 to 3 are written under the same four style names
// as the areas and cells.
QByteArray projectJson(const CollageDocument& d, const QString& projectPath, const QString& recoveryOf) {
    const QDir base = QFileInfo(projectPath).absoluteDir();
    auto cell = [&base](const Cell& c) { return cellJson(c, base); };
    QJsonObject page{
        {"preset", d.pagePreset},
        {"customSize", ints({d.customWidth, d.customHeight})},
        {"margins", ints({d.marginLeft, d.marginTop, d.marginRight, d.marginBottom})},
        {"spacing", ints({d.spacingX, d.spacingY})},
        {"backgroundColor", colorText(d.backgroundColor)},
        {"backgroundImage", fileRef(d.backgroundImagePath, base)},
        {"backgroundTiled", int(d.backgroundTiled)},
        {"transparent", int(d.transparent)},
    };
    QJsonObject frame{
        {"borderEnabled", int(d.borderEnabled)},
        {"borderWidth", d.borderWidth},
        {"borderColor", colorText(d.borderColor)},
        {"shadowEnabled", int(d.shadowEnabled)},
        {"shadowOffset", ints({d.shadowOffsetX, d.shadowOffsetY})},
        {"shadowColor", colorText(d.shadowColor)},
        {"smartFraming", d.smartFraming},
    };
    QJsonObject shape{
        {"heart", int(d.heartShape)},
        {"circular", int(d.circularShape)},
        {"center", ints({d.shapeCenterX, d.shapeCenterY})},
        {"circleRadius", d.circleRadius},
        {"circleCellSize", d.circleCellSize},
        {"circleRings", d.circleRings},
        {"heartPoints",
         ints({d.heartLeftX, d.heartLeftY, d.heartRightX, d.heartRightY, d.heartBottomX, d.heartBottomY})},
        {"heartRadius", d.heartRadius},
        {"heartCellSize", d.heartCellSize},
    };
    QJsonObject root{
        {"format", QLatin1String(kProjectFormatName)},
        {"version", kProjectFormatVersion},
        {"page", page},
        {"style", styleName(d.style)},
        {"photoCount", d.photoCount},
        {"rows", d.rows},
        {"cols", d.cols},
        {"fitCrop", d.fitCrop},
        {"frame", frame},
        {"shape", shape},
        {"clientSize", ints({d.clientWidth, d.clientHeight})},
        {"textSwitches",
         QJsonObject{{"background", int(d.textBackgroundEnabled)}, {"shadow", int(d.textShadowEnabled)}}},
        {"areas", QJsonObject{{"grid", areaJson(d.gridArea)},
                              {"classic", areaJson(d.classicArea)},
                              {"free", areaJson(d.freeArea)},
                              {"fit", areaJson(d.fitArea)}}},
        {"cells", QJsonObject{{"grid", listJson(d.gridCells, cell)},
                              {"classic", listJson(d.classicCells, cell)},
                              {"free", listJson(d.freeCells, cell)},
                              {"fit", listJson(d.fitCells, cell)}}},
        {"classicTree", QJsonObject{{"root", d.classicRoot}, {"nodes", listJson(d.classicNodes, nodeJson)}}},
        {"captions", QJsonObject{{"grid", listJson(d.textItems[0], captionJson)},
                                 {"classic", listJson(d.textItems[1], captionJson)},
                                 {"free", listJson(d.textItems[2], captionJson)},
                                 {"fit", listJson(d.textItems[3], captionJson)}}},
    };
    // Only a recovery copy carries "recoveryOf"; an ordinary project has no such key.
    if (!recoveryOf.isEmpty()) root.insert(QStringLiteral("recoveryOf"), recoveryOf);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

// QSaveFile writes to a temporary file and puts it in place of `path` only on commit(), so a
// failure at any step leaves an existing project untouched.
Result writeProject(const CollageDocument& doc, const QString& path, const QString& recoveryOf) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // The new file is written beside the old one and renamed over it, which a read-only
        // folder forbids even when the file itself may be written.
        const QFileInfo info(path);
        // This message is used only when the file already exists and its folder cannot be written.
        // Every other reason the file could not be opened falls through to the general message.
        if (info.exists() && !QFileInfo(info.absolutePath()).isWritable())
            return Result::failure(
                QObject::tr(
                    "The project \"%1\" could not be replaced safely: its folder \"%2\" is read-only. "
                    "Save it in another folder.")
                    .arg(displayPath(path), displayPath(info.absolutePath())));
        return Result::failure(QObject::tr("The project \"%1\" could not be written: %2")
                                   .arg(displayPath(path), file.errorString()));
    }
    const QByteArray bytes = projectJson(doc, path, recoveryOf);
    // A short write or a failed commit gives up. QSaveFile discards an uncommitted file when it is
    // destroyed.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Result::failure(QObject::tr("The project \"%1\" could not be written: %2")
                                   .arg(displayPath(path), file.errorString()));
    return Result::success();
}

// Collects each photo path once, in the order first seen across all cell lists. `slot` maps a path
// to its index in `distinct`. For example, cells showing a, b, a give distinct [a, b] and slots
// a→0, b→1. Each path is therefore decoded once, however many cells use it.
QStringList loadProjectPhotos(CollageDocument& doc) {
    QStringList distinct;
    QHash<QString, int> slot;
    for (const CellList* cells : doc.allCellLists())
        for (const Cell& c : *cells)
            if (c.hasPhoto() && !slot.contains(c.path)) {
                slot.insert(c.path, int(distinct.size()));
                distinct.push_back(c.path);
            }
    // `images` is indexed by slot below, so it is expected to hold one image per distinct path, in
    // the same order.
    const std::vector<QImage> images = loadWorkingCopies(distinct);
    QStringList missing;
    for (int i = 0; i < int(distinct.size()); ++i)
        if (images[i].isNull()) missing.push_back(distinct[i]);
    for (CellList* cells : doc.allCellLists())
        for (Cell& c : *cells) {
            if (!c.hasPhoto()) continue;
            // Cells that share a path also share one QImage through Qt's implicit sharing, so no
            // copy is made.
            c.image = images[slot.value(c.path)];
            // A found photo frames as saved; a missing one keeps its stored size for when it is found.
            if (!c.image.isNull()) {
                c.imageWidth = c.image.width();
                c.imageHeight = c.image.height();
            }
        }
    return missing;
}

// `sizes` caches each path's result. An invalid QSize marks an unreadable file, so each path's
// header is read once and a bad path is listed once, however many cells show it.
QStringList placeProjectPhotosLater(CollageDocument& doc) {
    QHash<QString, QSize> sizes;
    QStringList unreadable;
    for (CellList* cells : doc.allCellLists())
        for (Cell& c : *cells) {
            if (!c.hasPhoto()) continue;
            if (!sizes.contains(c.path)) {
                const QSize upright = PhotoDecoder(c.path).uprightSize();
                // A header that reports an empty size, such as 0×0, counts as unreadable just like
                // one that gives no size.
                const bool readable = upright.isValid() && !upright.isEmpty();
                sizes.insert(c.path, readable ? workingCopySize(upright) : QSize());
                if (!readable) unreadable.push_back(c.path);
            }
            const QSize size = sizes.value(c.path);
            // Cells whose photo cannot be read keep their current image and their stored size.
            if (!size.isValid()) continue;
            c.image = headerOnlyStandIn();
            c.imageWidth = size.width();
            c.imageHeight = size.height();
        }
    return unreadable;
}

// The steps run in a fixed order: open the file, check its size, make a bounded read, parse and
// check the whole document, and only then touch the photos. A project that fails an earlier step
// never decodes anything.
ProjectLoad readProject(const QString& path, PhotoLoading photos) {
    ProjectLoad out;
    QString why;
    const std::unique_ptr<QFile> file = openRegularFile(path, &why);
    if (!file) {
        out.error = QObject::tr("The project \"%1\" cannot be opened: %2").arg(displayPath(path), why);
        return out;
    }
    if (file->size() > kMaxProjectBytes) {
        out.error = QObject::tr("The project \"%1\" is too large (%2 MB; a project is at most %3 MB).")
                        .arg(displayPath(path))
                        .arg(file->size() / (1024 * 1024))
                        .arg(kMaxProjectBytes / (1024 * 1024));
        return out;
    }
    // Read no more than the bound even if the file grows meanwhile.
    const QByteArray bytes = file->read(kMaxProjectBytes + 1);
    if (bytes.size() > kMaxProjectBytes) {
        out.error = QObject::tr("The project \"%1\" is too large.").arg(displayPath(path));
        return out;
    }
    // The parse result replaces `out` completely. Its error is kept and placed inside the message
    // that names the file.
    out = parseProject(bytes, path);
    if (!out.document) {
        out.error = QObject::tr("The project \"%1\" cannot be opened: %2").arg(displayPath(path), out.error);
        return out;
    }
    // Paths the photo step reports come first. Paths that parsing already found missing, such as
    // the page's picture, are added after them only when not already listed.
    QStringList missing = photos == PhotoLoading::Decode ? loadProjectPhotos(*out.document)
                                                         : placeProjectPhotosLater(*out.document);
    for (const QString& p : std::as_const(out.missingPhotos))
        if (!missing.contains(p)) missing.push_back(p);
    out.missingPhotos = missing;
    return out;
}

// Each missing path is matched by file name alone against `folder`, and only an existing regular
// file counts. Two missing photos with the same name from different folders both point to the same
// file there. Cells and the page's picture are both repointed. The count returned is the number of
// paths that were moved, not the number of cells changed.
int relinkPhotos(CollageDocument& doc, const QStringList& missing, const QString& folder) {
    const QDir dir(folder);
    QHash<QString, QString> moved;
    for (const QString& p : missing) {
        const QString candidate = dir.filePath(QFileInfo(p).fileName());
        if (QFileInfo(candidate).isFile()) moved.insert(p, candidate);
    }
    for (CellList* cells : doc.allCellLists())
        for (Cell& c : *cells)
            if (moved.contains(c.path)) c.path = moved.value(c.path);
    if (moved.contains(doc.backgroundImagePath))
        doc.backgroundImagePath = moved.value(doc.backgroundImagePath);
    return int(moved.size());
}

} // namespace tessaly
