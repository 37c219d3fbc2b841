// SPDX-License-Identifier: GPL-3.0-or-later
#include "library/folder_listing.h"

#include "io/image_io.h"
#include "library/photo_info.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace tessaly {

namespace {

// Compares runs of digits by their value (leading zeros decide only a tie).
int compareNumbers(QStringView a, QStringView b) {
    // Leading zeros are skipped, but one digit is always kept, so "000" compares as "0". A longer
    // remaining run is the larger number; runs of equal length compare digit by digit. On a tie,
    // the run with more leading zeros sorts first, so "007" comes before "7".
    qsizetype i = 0, j = 0;
    while (i < a.size() - 1 && a[i] == QLatin1Char('0'))
        ++i;
    while (j < b.size() - 1 && b[j] == QLatin1Char('0'))
        ++j;
    const QStringView x = a.mid(i), y = b.mid(j);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    if (const int c = x.compare(y)) return c;
    return a.size() == b.size() ? 0 : (a.size() > b.size() ? -1 : 1);
}

qsizetype digitsEnd(const QString& s, qsizetype from) {
    while (from < s.size() && s[from].isDigit())
        ++from;
    return from;
}

// Digit runs compare by value; other characters compare by their case-folded code point. For
// "img2" against "img10" the runs 2 and 10 differ in length, so the result is -1.
int naturalCompare(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            const qsizetype ei = digitsEnd(a, i), ej = digitsEnd(b, j);
            if (const int c = compareNumbers(QStringView(a).mid(i, ei - i), QStringView(b).mid(j, ej - j)))
                return c;
            i = ei;
            j = ej;
            continue;
        }
        const char32_t x = a[i].toCaseFolded().unicode(), y = b[j].toCaseFolded().unicode();
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // When one name is a prefix of the other, the shorter name sorts first.
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return a.compare(b); // only the letter case differs: a fixed order all the same
}

} // namespace

bool naturalLess(const QString& a, const QString& b) {
    return naturalCompare(a, b) < 0;
}

// Both sorts are stable, and ties fall back to the name order, so equal keys keep a fixed order.
void sortPhotos(QStringList& paths, PhotoOrder order) {
    auto byName = [](const QString& a, const QString& b) {
        return naturalLess(QFileInfo(a).fileName(), QFileInfo(b).fileName());
    };
    if (order == PhotoOrder::Name) {
        std::stable_sort(paths.begin(), paths.end(), byName);
        return;
    }
    // Each date is read once, not once per comparison.
    QHash<QString, QDateTime> when;
    for (const QString& p : paths) {
        // Only the DateTaken order reads the photo's own date. The other orders start from an
        // invalid date, so they fall through to the modification date.
        QDateTime d = order == PhotoOrder::DateTaken ? photoDateTaken(p) : QDateTime();
        if (!d.isValid()) d = QFileInfo(p).lastModified();
        when.insert(p, d);
    }
    std::stable_sort(paths.begin(), paths.end(), [&](const QString& a, const QString& b) {
        // Every path was inserted above, so these lookups always find an entry.
        const QDateTime &x = when[a], &y = when[b];
        return x != y ? x < y : byName(a, b);
    });
}

QStringList listFolderPhotos(const QString& folderPath) {
    if (folderPath.isEmpty()) return {};
    const QDir dir(folderPath);
    // Without QDir::Hidden the dot-files stay out; QDir::Files leaves out folders.
    QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    // naturalCompare orders every pair of distinct names, so the unstable sort still gives a fixed
    // order.
    std::sort(names.begin(), names.end(), naturalLess);
    QStringList paths;
    for (const QString& name : names) {
        const QString path = dir.absoluteFilePath(name);
        // Filtering comes after sorting, so the accepted paths keep the natural order.
        if (isAcceptedPhoto(path)) paths.push_back(path);
    }
    return paths;
}

} // namespace tessaly
