// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/project_file.h"

#include "io/json_reader.h"

#include "model/caption.h"
#include "model/page_size.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace tessaly {

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kMaxClassicNodes = 2 * kMaxProjectCells + 1;
constexpr int kMaxFocusFaces = 256;

// A box of fractions of the photo; a little past its edges is allowed, nothing wild.
QRectF readBox(JsonReader& r, const QJsonValue& v, const QString& where) {
    // A value that is not an array gives an empty list here, but the isArray() test keeps the
    // message the same for any wrong kind. On failure the box is an empty QRectF.
    const QJsonArray a = v.toArray();
    if (!v.isArray() || a.size() != 4) {
        r.fail(where, QObject::tr("a list of 4 numbers is expected"));
        return {};
    }
    double n[4];
    for (int i = 0; i < 4; ++i)
        n[i] = r.realValue(a[i], where, 2.0);
    // A negative width or height records a failure, but the box is still returned. Callers see the
    // failure through r.ok(). For example, [0.1, 0.2, -0.3, 0.4] fails here on the width.
    if (n[2] < 0 || n[3] < 0) r.fail(where, QObject::tr("a negative size"));
    return QRectF(n[0], n[1], n[2], n[3]);
}

// An absent "focus" key gives std::nullopt rather than an empty PhotoFocus. That keeps a cell that
// was never analysed apart from one in which no faces were found.
std::optional<PhotoFocus> readFocus(JsonReader& r, const QJsonObject& cell, const QString& w) {
    if (!cell.contains(QStringLiteral("focus"))) return std::nullopt;
    const QString where = w + QStringLiteral("focus.");
    const QJsonObject o = r.object(cell, QStringLiteral("focus"), w);
    PhotoFocus f;
    // The face list is capped at kMaxFocusFaces entries by the reader.
    const QJsonArray faces = r.array(o, QStringLiteral("faces"), where, kMaxFocusFaces);
    // Stops reading faces once the reader has failed, so a bad box is not followed by further work
    // on the same list.
    for (qsizetype i = 0; i < faces.size() && r.ok(); ++i)
        f.faces.push_back(readBox(r, faces[i], where + QStringLiteral("faces[%1]").arg(i)));
    // The interest box is optional. Without the key, f.interest keeps the value PhotoFocus starts
    // with.
    if (o.contains(QStringLiteral("interest")))
        f.interest = readBox(r, o.value(QStringLiteral("interest")), where + QStringLiteral("interest"));
    return f;
}

// Fills a Cell field by field from one JSON object, recording any problem in r under the path
// `where`. A value that is not an object gives a default Cell and a failure. The negative-size
// checks come last, after every field has been read.
Cell readCell(JsonReader& r, const QJsonValue& v, const QString& where, const QDir& base) {
    Cell c;
    if (!v.isObject()) {
        r.fail(where, QObject::tr("an object is expected"));
        return c;
    }
    const QJsonObject o = v.toObject();
    const QString w = where + QLatin1Char('.');
    // The four numbers of "rect" go straight into the cell's float members through pointers, in
    // the order x, y, width, height.
    r.reals<float>(o, QStringLiteral("rect"), w, {&c.x, &c.y, &c.width, &c.height});
    r.flag(o, QStringLiteral("cropToCell"), w, c.cropToCell);
    r.real(o, QStringLiteral("rotation"), w, c.rotation);
    r.real(o, QStringLiteral("rotationDelta"), w, c.rotationDelta);
    r.real(o, QStringLiteral("pictureRotationDelta"), w, c.pictureRotationDelta);
    // The index may be -1; larger values are only kept within int here.
    r.integer(o, QStringLiteral("index"), w, c.index, -1, kIntMax);
    c.path = r.file(o, QStringLiteral("photo"), w, base);
    // Pixel sizes and positions are bounded by kMaxProjectCoordinate on both sides. Only imageSize
    // must also be at least 0.
    const int big = int(kMaxProjectCoordinate);
    r.integers(o, QStringLiteral("imageSize"), w, {&c.imageWidth, &c.imageHeight}, 0, big);
    IntBox& p = c.pictureRect;
    // pictureRect and sourceRect allow negative positions. Their sizes are checked for sign below,
    // not by these bounds.
    r.integers(o, QStringLiteral("pictureRect"), w, {&p.x, &p.y, &p.w, &p.h}, -big, big);
    IntBox& s = c.sourceRect;
    r.integers(o, QStringLiteral("sourceRect"), w, {&s.x, &s.y, &s.w, &s.h}, -big, big);
    r.integers(o, QStringLiteral("drawOffset"), w, {&c.drawOffsetX, &c.drawOffsetY}, -big, big);
    // QRectF has no public fields to point at, so drawRect is read into locals and the rect is
    // built afterwards. The locals are also used for the sign check further down.
    double dx = 0, dy = 0, dw = 0, dh = 0;
    r.reals<double>(o, QStringLiteral("drawRect"), w, {&dx, &dy, &dw, &dh});
    c.drawRect = QRectF(dx, dy, dw, dh);
    r.real(o, QStringLiteral("pictureRotation"), w, c.pictureRotation);
    r.flag(o, QStringLiteral("userFramed"), w, c.userFramed);
    c.focus = readFocus(r, o, w);
    // A negative size draws nothing sensible; the editor never makes one.
    if (r.ok() && (c.width < 0 || c.height < 0))
        r.fail(w + QStringLiteral("rect"), QObject::tr("a negative size"));
    if (r.ok() && (dw < 0 || dh < 0)) r.fail(w + QStringLiteral("drawRect"), QObject::tr("a negative size"));
    if (r.ok() && (p.w < 0 || p.h < 0))
        r.fail(w + QStringLiteral("pictureRect"), QObject::tr("a negative size"));
    if (r.ok() && (s.w < 0 || s.h < 0))
        r.fail(w + QStringLiteral("sourceRect"), QObject::tr("a negative size"));
    return c;
}

// `removed`: a node a version-1 file kept although the tree no longer holds it.
SplitNode readNode(JsonReader& r, const QJsonValue& v, const QString& where, bool& removed) {
    // Reads one node of the Classic split tree. Its links (first, second, parent, cell) are only
    // bounded here. classicTreeProblem later checks them against the real list sizes and the
    // tree's shape.
    SplitNode n;
    if (!v.isObject()) {
        r.fail(where, QObject::tr("an object is expected"));
        return n;
    }
    const QJsonObject o = v.toObject();
    const QString w = where + QLatin1Char('.');
    const int big = int(kMaxProjectCoordinate);
    r.integers(o, QStringLiteral("rect"), w, {&n.left, &n.top, &n.right, &n.bottom}, -big, big);
    r.integer(o, QStringLiteral("cell"), w, n.cell, -1, kIntMax);
    r.flag(o, QStringLiteral("split"), w, n.isSplit);
    // Starts at -1 so that a missing or out-of-set value leaves n.orientation unset. A split node
    // left that way is then rejected by classicTreeProblem as having no direction.
    int orientation = -1;
    // The range runs from -1 up to LeftRight's value. Only the two named directions are copied
    // into the node below.
    r.integer(o, QStringLiteral("orientation"), w, orientation, -1, int(SplitOrientation::LeftRight));
    if (orientation == int(SplitOrientation::TopBottom) || orientation == int(SplitOrientation::LeftRight))
        n.orientation = SplitOrientation(orientation);
    // The ratio is read with 1.0 as the extra argument. Whether it lies strictly between 0 and 1
    // is checked only for split nodes reached in the tree check.
    r.real(o, QStringLiteral("ratio"), w, n.ratio, 1.0);
    // -1 means "no node" for first, second and parent, as classicTreeProblem treats it.
    for (auto [key, field] : {std::pair{"first", &n.first}, {"second", &n.second}, {"parent", &n.parent}})
        r.integer(o, QLatin1String(key), w, *field, -1, kIntMax);
    r.integer(o, QStringLiteral("spacing"), w, n.spacing, 0, big);
    r.integer(o, QStringLiteral("halfGap"), w, n.halfGap, 0, big);
    // Written only into the caller's flag, not into the node. readLists collects the indices of
    // such nodes for compactClassicNodes.
    r.flag(o, QStringLiteral("removed"), w, removed);
    return n;
}

Caption readCaption(JsonReader& r, const QJsonValue& v, const QString& where) {
    Caption t;
    if (!v.isObject()) {
        r.fail(where, QObject::tr("an object is expected"));
        return t;
    }
    const QJsonObject o = v.toObject();
    const QString w = where + QLatin1Char('.');
    // The caption text is limited to kMaxCaptionLength by the reader.
    r.text(o, QStringLiteral("text"), w, t.text, kMaxCaptionLength);
    // Version 1 kept CR LF line breaks (and drew a lone CR as a break too).
    t.text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Runs after the CR LF pass. For example, "a\r\nb" becomes "a\nb". Doing the lone-CR pass
    // first would turn it into "a\n\nb", two breaks instead of one.
    t.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    r.text(o, QStringLiteral("font"), w, t.fontName, 256);
    r.integer(o, QStringLiteral("size"), w, t.fontSize, 0, kMaxFontSize);
    r.color(o, QStringLiteral("color"), w, t.textColor);
    for (auto [key, field] : {std::pair{"bold", &t.bold},
                              {"italic", &t.italic},
                              {"underline", &t.underline},
                              {"strikeout", &t.strikeout}})
        r.flag(o, QLatin1String(key), w, *field);
    r.color(o, QStringLiteral("backColor"), w, t.backColor);
    // Opacity is a byte, 0 to 255. Alignment takes only the three values 0, 1 and 2.
    r.integer(o, QStringLiteral("backOpacity"), w, t.backOpacity, 0, 255);
    r.integer(o, QStringLiteral("alignment"), w, t.alignment, 0, 2);
    // Shadow offsets are bounded to ±1000 pixels, the same bound the frame's shadow uses.
    r.integers(o, QStringLiteral("shadowOffset"), w, {&t.shadowOffsetX, &t.shadowOffsetY}, -1000, 1000);
    r.color(o, QStringLiteral("shadowColor"), w, t.shadowColor);
    r.reals<float>(o, QStringLiteral("box"), w, {&t.x, &t.y, &t.width, &t.height});
    r.real(o, QStringLiteral("rotation"), w, t.rotation);
    r.real(o, QStringLiteral("rotationDelta"), w, t.rotationDelta);
    return t;
}

// The Classic tree refers by index: every index in range, every node reached from the root
// once (no cycle, no shared child), children naming their parent, and every cell of the list
// held by exactly one leaf.
QString classicTreeProblem(const CollageDocument& d) {
    const int n = int(d.classicNodes.size());
    const int cells = int(d.classicCells.size());
    // -1 is accepted everywhere as "none". Any other value must index classicNodes.
    auto inRange = [n](int i) { return i >= -1 && i < n; };
    // A root of -1 means there is no tree, which is allowed only when there are no Classic cells.
    if (!inRange(d.classicRoot)) return QObject::tr("the root %1 is not a node").arg(d.classicRoot);
    // Every node is range-checked, reachable or not, so the walk below can index freely. Nodes not
    // reached from the root are not themselves rejected.
    for (int i = 0; i < n; ++i) {
        const SplitNode& node = d.classicNodes[i];
        if (!inRange(node.first) || !inRange(node.second) || !inRange(node.parent))
            return QObject::tr("node %1 refers to a node that does not exist").arg(i);
        if (node.cell < -1 || node.cell >= cells)
            return QObject::tr("node %1 refers to cell %2 of %3").arg(i).arg(node.cell).arg(cells);
    }
    if (d.classicRoot < 0) {
        if (cells > 0) return QObject::tr("%1 cells but no tree").arg(cells);
        return {};
    }
    // seen marks visited nodes. cellUsed marks cells already claimed by a leaf.
    std::vector<char> seen(n, 0), cellUsed(cells, 0);
    // A depth-first walk with an explicit stack, so a deep or hostile tree cannot overflow the
    // call stack.
    std::vector<int> todo{d.classicRoot};
    while (!todo.empty()) {
        const int i = todo.back();
        todo.pop_back();
        // Each child is pushed only by its parent, so meeting a node a second time means two
        // parents share it or a link loops back.
        if (seen[i]) return QObject::tr("node %1 is reached twice (a cycle or a shared branch)").arg(i);
        seen[i] = 1;
        const SplitNode& node = d.classicNodes[i];
        if (node.isSplit) {
            if (node.first < 0 || node.second < 0) return QObject::tr("split node %1 lacks a part").arg(i);
            if (node.orientation != SplitOrientation::LeftRight &&
                node.orientation != SplitOrientation::TopBottom)
                return QObject::tr("split node %1 has no direction").arg(i);
            // Written as a negated test so that NaN, for which both comparisons are false, is
            // rejected too.
            if (!(node.ratio > 0 && node.ratio < 1))
                return QObject::tr("split node %1 divides at %2, not between 0 and 1").arg(i).arg(node.ratio);
            for (int child : {node.first, node.second}) {
                // A child whose parent field names another node is refused even though the link
                // from this side is valid.
                if (d.classicNodes[child].parent != i)
                    return QObject::tr("node %1 does not name %2 as its parent").arg(child).arg(i);
                todo.push_back(child);
            }
        } else {
            if (node.cell < 0) return QObject::tr("leaf %1 holds no cell").arg(i);
            // One cell under two leaves would be drawn twice. The cellUsed vector catches the
            // second leaf.
            if (cellUsed[node.cell]) return QObject::tr("cell %1 is held by two leaves").arg(node.cell);
            cellUsed[node.cell] = 1;
        }
    }
    // Runs after the walk, so a cell held only by an unreachable node counts as held by no leaf.
    for (int c = 0; c < cells; ++c)
        if (!cellUsed[c]) return QObject::tr("cell %1 is held by no leaf").arg(c);
    return {};
}

// Reads the "page" object into the document. A background image that is named but not a file on
// disk is added to `missing` instead of failing the load.
void readPage(JsonReader& r, const QJsonObject& root, CollageDocument& d, const QDir& base,
              QStringList& missing) {
    const QJsonObject page = r.object(root, QStringLiteral("page"), {});
    const QString w = QStringLiteral("page.");
    // The preset is an index into the page presets, 0 to kPresetCount − 1.
    r.integer(page, QStringLiteral("preset"), w, d.pagePreset, 0, kPresetCount - 1);
    // pageSizeError is consulted only when integers() reports success. That way a failed read is
    // not reported a second time with a size message.
    if (r.integers(page, QStringLiteral("customSize"), w, {&d.customWidth, &d.customHeight}, 1,
                   kMaxPageSide)) {
        const QString sizeError = pageSizeError(d.customWidth, d.customHeight);
        if (!sizeError.isEmpty()) r.fail(w + QStringLiteral("customSize"), sizeError);
    }
    r.integers(page, QStringLiteral("margins"), w,
               {&d.marginLeft, &d.marginTop, &d.marginRight, &d.marginBottom}, 0, kMaxPageSide);
    r.integers(page, QStringLiteral("spacing"), w, {&d.spacingX, &d.spacingY}, 0, kMaxPageSide);
    r.color(page, QStringLiteral("backgroundColor"), w, d.backgroundColor);
    d.backgroundImagePath = r.file(page, QStringLiteral("backgroundImage"), w, base);
    // An empty path means no background and is not treated as missing.
    if (!d.backgroundImagePath.isEmpty() && !QFileInfo(d.backgroundImagePath).isFile())
        missing.push_back(d.backgroundImagePath);
    r.flag(page, QStringLiteral("backgroundTiled"), w, d.backgroundTiled);
    r.flag(page, QStringLiteral("transparent"), w, d.transparent);
}

// Reads the style name, the grid and count settings, frame, shape, client size and text switches.
// Each section's object is fetched through r.object, and every value is bounded.
void readStyle(JsonReader& r, const QJsonObject& root, CollageDocument& d) {
    const QJsonValue style = root.value(QStringLiteral("style"));
    const QString s = style.toString();
    // The empty branch is deliberate: with no "style" key, d.style keeps the value CollageDocument
    // starts with. A value that is present but not one of the five strings, a number for example,
    // gives an empty string from toString() and fails in the last branch.
    if (style.isUndefined()) {
    } else if (s == QLatin1String("grid")) {
        d.style = CollageStyle::Grid;
    } else if (s == QLatin1String("classic")) {
        d.style = CollageStyle::Classic;
    } else if (s == QLatin1String("free")) {
        d.style = CollageStyle::Free;
    } else if (s == QLatin1String("fit")) {
        d.style = CollageStyle::Fit;
    } else if (s == QLatin1String("none")) {
        d.style = CollageStyle::None;
    } else {
        r.fail(QStringLiteral("style"),
               QObject::tr("one of \"grid\", \"classic\", \"free\", \"fit\" or \"none\" is expected"));
    }
    // photoCount, rows and cols accept -1. parseProject later requires rows and cols above 0 when
    // the style is Grid.
    r.integer(root, QStringLiteral("photoCount"), {}, d.photoCount, -1, kMaxProjectCells);
    r.integer(root, QStringLiteral("rows"), {}, d.rows, -1, 100);
    r.integer(root, QStringLiteral("cols"), {}, d.cols, -1, 100);
    r.integer(root, QStringLiteral("fitCrop"), {}, d.fitCrop, 0, kMaxFitCrop);

    const QJsonObject frame = r.object(root, QStringLiteral("frame"), {});
    const QString f = QStringLiteral("frame.");
    r.flag(frame, QStringLiteral("borderEnabled"), f, d.borderEnabled);
    r.integer(frame, QStringLiteral("borderWidth"), f, d.borderWidth, 0, 1000);
    r.color(frame, QStringLiteral("borderColor"), f, d.borderColor);
    r.flag(frame, QStringLiteral("shadowEnabled"), f, d.shadowEnabled);
    r.integers(frame, QStringLiteral("shadowOffset"), f, {&d.shadowOffsetX, &d.shadowOffsetY}, -1000, 1000);
    r.color(frame, QStringLiteral("shadowColor"), f, d.shadowColor);
    r.flag(frame, QStringLiteral("smartFraming"), f, d.smartFraming);

    const QJsonObject shape = r.object(root, QStringLiteral("shape"), {});
    const QString h = QStringLiteral("shape.");
    const int big = int(kMaxProjectCoordinate);
    r.flag(shape, QStringLiteral("heart"), h, d.heartShape);
    r.flag(shape, QStringLiteral("circular"), h, d.circularShape);
    r.integers(shape, QStringLiteral("center"), h, {&d.shapeCenterX, &d.shapeCenterY}, -big, big);
    r.real(shape, QStringLiteral("circleRadius"), h, d.circleRadius);
    r.real(shape, QStringLiteral("circleCellSize"), h, d.circleCellSize);
    // The ring count is bounded by the project's cell limit, as it cannot usefully exceed the
    // number of cells.
    r.integer(shape, QStringLiteral("circleRings"), h, d.circleRings, 0, kMaxProjectCells);
    r.integers(
        shape, QStringLiteral("heartPoints"), h,
        {&d.heartLeftX, &d.heartLeftY, &d.heartRightX, &d.heartRightY, &d.heartBottomX, &d.heartBottomY},
        -big, big);
    r.real(shape, QStringLiteral("heartRadius"), h, d.heartRadius);
    r.real(shape, QStringLiteral("heartCellSize"), h, d.heartCellSize);

    r.integers(root, QStringLiteral("clientSize"), {}, {&d.clientWidth, &d.clientHeight}, 0, kMaxPageSide);
    const QJsonObject switches = r.object(root, QStringLiteral("textSwitches"), {});
    r.flag(switches, QStringLiteral("background"), QStringLiteral("textSwitches."), d.textBackgroundEnabled);
    r.flag(switches, QStringLiteral("shadow"), QStringLiteral("textSwitches."), d.textShadowEnabled);
}

// Reads the per-style cell and caption lists, then the Classic tree. names, styles and textItems
// share one index s, so the three arrays must stay in the same order.
void readLists(JsonReader& r, const QJsonObject& root, CollageDocument& d, const QDir& base) {
    const QJsonObject areas = r.object(root, QStringLiteral("areas"), {});
    const QJsonObject cells = r.object(root, QStringLiteral("cells"), {});
    const QJsonObject captions = r.object(root, QStringLiteral("captions"), {});
    const QString names[kCellStyleCount] = {QStringLiteral("grid"), QStringLiteral("classic"),
                                            QStringLiteral("free"), QStringLiteral("fit")};
    const CollageStyle styles[kCellStyleCount] = {CollageStyle::Grid, CollageStyle::Classic,
                                                  CollageStyle::Free, CollageStyle::Fit};
    const int big = int(kMaxProjectCoordinate);
    // Stops at the first failure, so later styles are not read after a bad one.
    for (int s = 0; s < kCellStyleCount && r.ok(); ++s) {
        IntRect& a = *d.areaOf(styles[s]);
        r.integers(areas, names[s], QStringLiteral("areas."), {&a.left, &a.top, &a.right, &a.bottom}, -big,
                   big);
        // Free and Fit have their own list caps; Grid and Classic share kMaxProjectCells.
        const QJsonArray list = r.array(cells, names[s], QStringLiteral("cells."),
                                        styles[s] == CollageStyle::Free  ? kMaxFreeCells
                                        : styles[s] == CollageStyle::Fit ? kMaxFitPhotos
                                                                         : kMaxProjectCells);
        CellList& out = *d.cellsOf(styles[s]);
        // reserve uses the array length, which the cap above already bounds.
        out.reserve(list.size());
        for (qsizetype i = 0; i < list.size() && r.ok(); ++i)
            out.push_back(readCell(r, list[i], QStringLiteral("cells.%1[%2]").arg(names[s]).arg(i), base));
        const QJsonArray texts =
            r.array(captions, names[s], QStringLiteral("captions."), kMaxProjectCaptions);
        for (qsizetype i = 0; i < texts.size() && r.ok(); ++i)
            d.textItems[s].push_back(
                readCaption(r, texts[i], QStringLiteral("captions.%1[%2]").arg(names[s]).arg(i)));
    }
    // The root is only bounded to int here; classicTreeProblem checks it against the node count.
    const QJsonObject tree = r.object(root, QStringLiteral("classicTree"), {});
    r.integer(tree, QStringLiteral("root"), QStringLiteral("classicTree."), d.classicRoot, -1, kIntMax);
    const QJsonArray nodes =
        r.array(tree, QStringLiteral("nodes"), QStringLiteral("classicTree."), kMaxClassicNodes);
    // Indices of nodes flagged "removed", in file order.
    std::vector<int> removed;
    for (qsizetype i = 0; i < nodes.size() && r.ok(); ++i) {
        bool gone = false;
        d.classicNodes.push_back(readNode(r, nodes[i], QStringLiteral("classicTree.nodes[%1]").arg(i), gone));
        if (gone) removed.push_back(int(i));
    }
    // Removed nodes are handed to compactClassicNodes together with the root, and only after every
    // node read cleanly. This happens before parseProject runs the tree check.
    if (r.ok() && !removed.empty()) compactClassicNodes(d.classicNodes, d.classicRoot, removed);
}

} // namespace

// Checks size, JSON syntax, format name and version before reading anything. It then reads the
// page, the style, and the lists when all is well so far, and applies the checks that span
// sections. Any failure leaves out.document unset and fills out.error.
ProjectLoad parseProject(const QByteArray& json, const QString& projectPath) {
    ProjectLoad out;
    // The size limit is applied before parsing, so an oversized input is never handed to the JSON
    // parser.
    if (json.size() > kMaxProjectBytes) {
        out.error = QObject::tr("the file is too large to be a project");
        return out;
    }
    QJsonParseError parseError;
    const QJsonDocument parsed = QJsonDocument::fromJson(json, &parseError);
    if (parsed.isNull()) {
        out.error = QObject::tr("it is not a Tessaly project (not JSON: %1 at byte %2)")
                        .arg(parseError.errorString())
                        .arg(parseError.offset);
        return out;
    }
    if (!parsed.isObject() ||
        parsed.object().value(QStringLiteral("format")).toString() != QLatin1String(kProjectFormatName)) {
        out.error =
            QObject::tr("it is not a Tessaly project (no \"format\": \"%1\")").arg(kProjectFormatName);
        return out;
    }
    const QJsonObject root = parsed.object();
    const QJsonValue version = root.value(QStringLiteral("version"));
    // The version must be a JSON number, at least 1 and whole. For example, 1.5, 0 and the string
    // "2" are all refused here.
    if (!version.isDouble() || version.toDouble() < 1 ||
        version.toDouble() != std::floor(version.toDouble())) {
        out.error = QObject::tr("its format version is missing or not a whole number");
        return out;
    }
    if (version.toDouble() > kProjectFormatVersion) {
        out.error =
            QObject::tr("it was written in a newer format (version %1); this Tessaly reads up to version %2")
                .arg(version.toDouble(), 0, 'g', 12)
                .arg(kProjectFormatVersion);
        return out;
    }

    JsonReader r;
    CollageDocument d;
    // The project's own directory is the base that r.file receives for photo and background paths.
    const QDir base = QFileInfo(projectPath).absoluteDir();
    QStringList missing;
    // readPage and readStyle run unconditionally. readLists runs only if both succeeded, and each
    // later check needs everything before it to have succeeded.
    readPage(r, root, d, base, missing);
    readStyle(r, root, d);
    if (r.ok()) readLists(r, root, d, base);
    // The product is taken in size_t so it cannot overflow int. For example, rows 3 and cols 4
    // need exactly 12 grid cells.
    if (r.ok() && d.style == CollageStyle::Grid && d.rows > 0 && d.cols > 0 &&
        d.gridCells.size() != size_t(d.rows) * size_t(d.cols))
        r.fail(QStringLiteral("cells.grid"),
               QObject::tr("%1 cells for a grid of %2 x %3").arg(d.gridCells.size()).arg(d.rows).arg(d.cols));
    if (r.ok() && d.style == CollageStyle::Free && d.photoCount > kMaxFreeCells)
        r.fail(QStringLiteral("photoCount"),
               QObject::tr("%1 photos in the Free style, which holds at most %2")
                   .arg(d.photoCount)
                   .arg(kMaxFreeCells));
    // Checked after the cell count, which applies only when rows and cols are both positive.
    if (r.ok() && d.style == CollageStyle::Grid && (d.rows <= 0 || d.cols <= 0))
        r.fail(QStringLiteral("rows"), QObject::tr("a grid needs rows and columns"));
    // The tree check runs last, on the nodes as compactClassicNodes left them.
    if (r.ok())
        if (const QString tree = classicTreeProblem(d); !tree.isEmpty())
            r.fail(QStringLiteral("classicTree"), tree);
    // On any failure only the reader's error is returned, with no partial document.
    if (!r.ok()) {
        out.error = r.error;
        return out;
    }
    out.document = std::move(d);
    out.missingPhotos = missing;
    // recoveryOf is kept only when it is a string holding an absolute path, and then only in
    // cleaned form.
    const QJsonValue of = root.value(QStringLiteral("recoveryOf"));
    if (of.isString() && QDir::isAbsolutePath(of.toString())) out.recoveryOf = QDir::cleanPath(of.toString());
    return out;
}

} // namespace tessaly
