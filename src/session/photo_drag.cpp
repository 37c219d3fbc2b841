#include "session/photo_drag.h"

#include <QUrl>

namespace tessaly {

namespace {

// The data is UTF-16 text with NUL between the fields: a header, the source cell, then the
// paths. No file name can hold a NUL, and UTF-16 keeps the undecodable bytes a path may carry.
const QString kHeader = QStringLiteral("tessaly-photo-drag-1");

} // namespace

std::unique_ptr<QMimeData> makePhotoDragData(const PhotoDrag& drag) {
    QString text = kHeader + QChar(0) + QString::number(drag.sourceCell);
    for (const QString& p : drag.paths)
        text += QChar(0) + p;
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kPhotoDragMime),
                  QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    QList<QUrl> urls;
    for (const QString& p : drag.paths)
        urls << QUrl::fromLocalFile(p);
    data->setUrls(urls);
    return data;
}

std::optional<PhotoDrag> readPhotoDrag(const QMimeData& data) {
    const QString mime = QString::fromLatin1(kPhotoDragMime);
    if (!data.hasFormat(mime)) return std::nullopt;
    const QByteArray bytes = data.data(mime);
    const QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    const QStringList fields = text.split(QChar(0));
    if (fields.size() < 2 || fields[0] != kHeader) return std::nullopt;
    bool ok = false;
    const int source = fields[1].toInt(&ok);
    if (!ok || source < -1) return std::nullopt;
    PhotoDrag drag;
    drag.sourceCell = source;
    for (qsizetype i = 2; i < fields.size(); ++i)
        if (!fields[i].isEmpty()) drag.paths << fields[i];
    return drag;
}

} // namespace tessaly
