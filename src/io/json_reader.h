// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "io/project_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <cmath>
#include <limits>

namespace tessaly {

// Reads values out of the parsed JSON, keeping the first problem with where it was found. A
// missing key takes the default of a new collage; a key of the wrong type or out of range is
// an error.
class JsonReader {
public:
    // Empty while nothing has failed; only the first problem is ever stored.
    QString error;
    bool ok() const { return error.isEmpty(); }

    void fail(const QString& where, const QString& what) {
        // `where` carries its own separator. With `where` "frame." and key "path", the message
        // begins "frame.path: ".
        if (error.isEmpty()) error = QStringLiteral("%1: %2").arg(where, what);
    }

    QJsonObject object(const QJsonObject& o, const QString& key, const QString& where) {
        const QJsonValue v = o.value(key);
        // A null value counts as missing here and in array() and file(), but not in the scalar
        // readers, where null is a type error.
        if (v.isUndefined() || v.isNull()) return {};
        // On a type error the result is still v.toObject(), which is an empty object.
        if (!v.isObject()) fail(where + key, QObject::tr("an object is expected"));
        return v.toObject();
    }

    QJsonArray array(const QJsonObject& o, const QString& key, const QString& where, qsizetype maxCount) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() || v.isNull()) return {};
        if (!v.isArray()) {
            fail(where + key, QObject::tr("a list is expected"));
            return {};
        }
        const QJsonArray a = v.toArray();
        // A list longer than `maxCount` is reported and read as empty.
        if (a.size() > maxCount) {
            fail(where + key,
                 QObject::tr("%1 entries, more than the %2 Tessaly allows").arg(a.size()).arg(maxCount));
            return {};
        }
        return a;
    }

    int integerValue(const QJsonValue& v, const QString& where, int min, int max) {
        if (!v.isDouble()) {
            fail(where, QObject::tr("a whole number is expected"));
            // Returns `min` on failure so that the caller always gets a value within range.
            return min;
        }
        const double d = v.toDouble();
        // Both bounds are inclusive, and fractions are refused: 2.5 fails and 2.0 passes. With 3
        // and a range of 0 to 2, the message reads "3 is out of range (0 to 2)".
        if (d != std::floor(d) || d < min || d > max) {
            fail(where, QObject::tr("%1 is out of range (%2 to %3)").arg(d, 0, 'g', 12).arg(min).arg(max));
            return min;
        }
        return int(d);
    }

    void integer(const QJsonObject& o, const QString& key, const QString& where, int& out, int min, int max) {
        const QJsonValue v = o.value(key);
        // When the key is absent, `out` keeps its value, the new-collage default.
        if (!v.isUndefined()) out = integerValue(v, where + key, min, max);
    }

    void flag(const QJsonObject& o, const QString& key, const QString& where, int& out) {
        const QJsonValue v = o.value(key);
        // Accepts true/false, or the numbers 0 and 1.
        if (v.isBool())
            out = v.toBool() ? 1 : 0;
        else if (!v.isUndefined())
            out = integerValue(v, where + key, 0, 1);
    }

    void flag(const QJsonObject& o, const QString& key, const QString& where, bool& out) {
        int i = out ? 1 : 0;
        flag(o, key, where, i);
        out = i != 0;
    }

    template <class T>
    void real(const QJsonObject& o, const QString& key, const QString& where, T& out,
              double limit = kMaxProjectCoordinate) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return;
        out = T(realValue(v, where + key, limit));
    }

    double realValue(const QJsonValue& v, const QString& where, double limit = kMaxProjectCoordinate) {
        if (!v.isDouble()) {
            fail(where, QObject::tr("a number is expected"));
            return 0;
        }
        const double d = v.toDouble();
        // The limit bounds the magnitude, so -limit..limit passes; infinities and NaN do not.
        if (!std::isfinite(d) || std::abs(d) > limit) {
            fail(where, QObject::tr("%1 is out of range").arg(d, 0, 'g', 12));
            return 0;
        }
        return d;
    }

    // A list of exactly `n` whole numbers within [min, max].
    bool integers(const QJsonObject& o, const QString& key, const QString& where,
                  std::initializer_list<int*> out, int min, int max) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return false;
        // toArray() on a value that is not a list gives an empty list, so the check below catches
        // both a wrong type and a wrong count.
        const QJsonArray a = v.toArray();
        // The list's length must equal the number of pointers given. Returns true even when some
        // elements failed; those elements are set to `min` and the error is recorded.
        if (!v.isArray() || a.size() != qsizetype(out.size())) {
            fail(where + key, QObject::tr("a list of %1 whole numbers is expected").arg(out.size()));
            return false;
        }
        int i = 0;
        for (int* p : out) {
            *p = integerValue(a[i], QStringLiteral("%1%2[%3]").arg(where, key).arg(i), min, max);
            ++i;
        }
        return true;
    }

    template <class T>
    void reals(const QJsonObject& o, const QString& key, const QString& where,
               std::initializer_list<T*> out) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return;
        const QJsonArray a = v.toArray();
        // Same shape check as integers(); the elements use realValue()'s default limit.
        if (!v.isArray() || a.size() != qsizetype(out.size())) {
            fail(where + key, QObject::tr("a list of %1 numbers is expected").arg(out.size()));
            return;
        }
        int i = 0;
        for (T* p : out) {
            *p = T(realValue(a[i], QStringLiteral("%1%2[%3]").arg(where, key).arg(i)));
            ++i;
        }
    }

    void color(const QJsonObject& o, const QString& key, const QString& where, QRgb& out) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return;
        const QString s = v.toString();
        bool hex = false;
        // Parses the eight hex digits after '#'. "#FF102030" gives 0xFF102030, with alpha in the
        // high byte as QRgb stores it.
        const uint value = s.mid(1).toUInt(&hex, 16);
        if (!v.isString() || s.size() != 9 || !s.startsWith(QLatin1Char('#')) || !hex) {
            fail(where + key, QObject::tr("a colour \"#AARRGGBB\" is expected"));
            return;
        }
        out = QRgb(value);
    }

    void text(const QJsonObject& o, const QString& key, const QString& where, QString& out, int maxLength) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined()) return;
        if (!v.isString()) {
            fail(where + key, QObject::tr("a text is expected"));
            return;
        }
        // The length is counted in UTF-16 code units, as QString::size() counts them.
        if (v.toString().size() > maxLength) {
            fail(where + key, QObject::tr("longer than %1 characters").arg(maxLength));
            return;
        }
        out = v.toString();
    }

    // A photo reference: the absolute path when that file exists, else the relative one when
    // that does, else the absolute path as written (reported missing later).
    QString file(const QJsonObject& o, const QString& key, const QString& where, const QDir& base) {
        const QJsonValue v = o.value(key);
        if (v.isUndefined() || v.isNull()) return {};
        if (!v.isObject()) {
            fail(where + key, QObject::tr("an object with \"path\" and \"relativePath\" is expected"));
            return {};
        }
        QString absolute, relative;
        // Both keys are read as texts of at most 4096 characters, and are reported under `where` +
        // key + ".".
        text(v.toObject(), QStringLiteral("path"), where + key + QLatin1Char('.'), absolute, 4096);
        text(v.toObject(), QStringLiteral("relativePath"), where + key + QLatin1Char('.'), relative, 4096);
        if (!absolute.isEmpty() && QFileInfo::exists(absolute)) return absolute;
        if (!relative.isEmpty()) {
            // The relative path is resolved against `base`, with "." and ".." segments removed.
            const QString beside = QDir::cleanPath(base.absoluteFilePath(relative));
            if (QFileInfo::exists(beside)) return beside;
            // When neither file exists, the resolved relative path is returned only if no absolute
            // path was written.
            if (absolute.isEmpty()) return beside;
        }
        return absolute;
    }
};

} // namespace tessaly
