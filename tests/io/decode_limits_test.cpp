// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/decode_budget.h"
#include "io/image_header.h"
#include "io/image_io.h"
#include "io/native_path.h"
#include "io/photo_prefetch.h"
#include "support/hostile_files.h"
#include "support/test_photos.h"

#include <QBuffer>
#include <QImageWriter>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

// QBuffer needs a non-const array, so the bytes are copied; the header reader gets an in-memory
// device opened for reading only.
ImageHeader headerOf(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readImageHeader(buffer);
}

// Encodes into memory through the named Qt image format, so the cases need no files; the writer's
// result is not checked.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    QImageWriter(&b, format).write(image);
    return bytes;
}

} // namespace

TEST(ImageHeader, TellsTheCostOfADecodeBeforeDecoding) {
    // 65000 fits the 16-bit sizes a JPEG frame header holds, so the declared size is stored
    // exactly.
    const QSize huge(65000, 65000);
    struct Case {
        const char* label;
        QByteArray bytes;
        ImageKind kind;
        QSize size;
        bool wholeCoefficients;
        bool damaged;
    };
    const QByteArray png = encoded(detailedImage({40, 30}), "png");
    QByteArray badCrc = pngDeclaring({40, 30});
    // A PNG's 8-byte signature, IHDR length and type and 13 data bytes take bytes 0 to 28, so byte
    // 32 is the last byte of the IHDR checksum; the size fields stay intact, yet the header must
    // count as damaged and report no size.
    badCrc[32] = char(badCrc[32] ^ 0x55);
    const Case cases[] = {
        {"progressive jpeg", jpegDeclaring(huge, true), ImageKind::Jpeg, huge, true, false},
        {"baseline jpeg", jpegDeclaring(huge, false), ImageKind::Jpeg, huge, false, false},
        {"png", png, ImageKind::Png, {40, 30}, false, false},
        {"png declaring huge", pngDeclaring(huge), ImageKind::Png, huge, false, false},
        {"png past libpng's limit", pngDeclaring({2000000, 10}), ImageKind::Png, {}, false, true},
        {"png with a bad checksum", badCrc, ImageKind::Png, {}, false, true},
        {"png cut in its header", png.left(20), ImageKind::Png, {}, false, true},
        {"gif", QByteArray("GIF89a\x28\x00\x1e\x00\xf7\x00\x00", 13), ImageKind::Gif, {40, 30}, false, false},
        {"bmp", encoded(detailedImage({40, 30}), "bmp"), ImageKind::Bmp, {40, 30}, false, false},
        {"text", "just some words, not a picture", ImageKind::Unknown, {}, false, false},
        {"empty", "", ImageKind::Unknown, {}, false, false},
    };
    // The cut at 20 bytes keeps the IHDR width (bytes 16 to 19) but not its height, and the GIF
    // bytes carry width 40 and height 30 as little-endian 16-bit values after the six-byte
    // signature.
    for (const Case& c : cases) {
        const ImageHeader h = headerOf(c.bytes);
        EXPECT_EQ(h.kind, c.kind) << c.label;
        EXPECT_EQ(h.size, c.size) << c.label;
        EXPECT_EQ(h.wholeCoefficients, c.wholeCoefficients) << c.label;
        EXPECT_EQ(h.damaged, c.damaged) << c.label;
    }
    // A progressive JPEG costs its coefficients at full size whatever the output scale; a
    // baseline one only its output.
    const ImageHeader progressive = headerOf(jpegDeclaring(huge, true));
    const ImageHeader baseline = headerOf(jpegDeclaring(huge, false));
    // An eighth of 65000 on each side is 8125.
    const QSize eighth(8125, 8125);
    EXPECT_FALSE(decodeCostAllowed(decodeMemoryCost(progressive, huge, eighth)));
    EXPECT_TRUE(decodeCostAllowed(decodeMemoryCost(baseline, huge, eighth)));
    // The lower bound is three components of two-byte coefficients at the full 65000 x 65000,
    // about 25 GB, which no output scale reduces.
    EXPECT_GE(decodeMemoryCost(progressive, huge, eighth), qint64(65000) * 65000 * 3 * 2);
}

TEST(ImageHeader, SurvivesEveryCutAndStrayByte) {
    const QByteArray sources[] = {jpegDeclaring({300, 200}, true), jpegDeclaring({300, 200}, false),
                                  pngDeclaring({300, 200}), encoded(detailedImage({30, 20}), "bmp")};
    for (const QByteArray& source : sources) {
        // Every prefix is read, from the empty one up to the whole file.
        for (qsizetype cut = 0; cut <= source.size(); ++cut)
            headerOf(source.left(cut)); // must return, whatever it finds
        // The inversions accumulate, so each later read sees every seventh byte flipped up to i.
        QByteArray flipped = source;
        for (qsizetype i = 0; i < flipped.size(); i += 7) {
            flipped[i] = char(~flipped[i]);
            headerOf(flipped);
        }
    }
    // A segment length of zero or markers without end must not loop.
    headerOf(QByteArray("\xFF\xD8\xFF\xE0\x00\x00", 6));
    // Long runs of 0xFF fill bytes, or of zeros, hold no marker that ends the scan.
    headerOf(QByteArray("\xFF\xD8", 2) + QByteArray(100000, '\xFF'));
    headerOf(QByteArray("\xFF\xD8", 2) + QByteArray(100000, '\x00'));
}

TEST(PhotoDecoder, RefusesWhatWouldBlockOrCostTooMuch) {
    QTemporaryDir dir;
    // Each path ends in .jpg yet none is an ordinary photo: a named pipe, whose open for reading
    // waits for a writer, a directory, a link to an endless device, and a progressive JPEG whose
    // coefficients cost too much.
    const QString fifo = dir.filePath("fifo.jpg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath("folder.jpg");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString link = dir.filePath("device.jpg");
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(link).constData()), 0);
    const QString progressive = writeBytes(dir, "p.jpg", jpegDeclaring({65000, 65000}, true));

    Watchdog watchdog(std::chrono::seconds(60));
    for (const QString& path : {fifo, folder, link, progressive}) {
        // The watchdog bounds the loop at 60 seconds and is told which path is being tried.
        watchdog.at(path.toStdString());
        EXPECT_TRUE(decodeImage(path).isNull()) << qPrintable(path);
        EXPECT_TRUE(decodeImageAtLeast(path, {100, 100}).isNull()) << qPrintable(path);
        EXPECT_TRUE(loadWorkingCopy(path).isNull()) << qPrintable(path);
    }
    // The progressive one's size is known; only its decode is refused.
    EXPECT_EQ(uprightImageSize(progressive), QSize(65000, 65000));
    // The size query on the pipe returns nothing instead of waiting for a writer.
    EXPECT_FALSE(uprightImageSize(fifo).isValid());
    // A link to a photo is a photo.
    const QString photo = writeSolidPhoto(dir, "real.png", {30, 20}, Qt::red);
    const QString toPhoto = dir.filePath("link.png");
    ASSERT_EQ(::symlink(QFile::encodeName(photo).constData(), QFile::encodeName(toPhoto).constData()), 0);
    // Following a link is allowed: the link to /dev/zero was refused for what it leads to, not for
    // being a link.
    EXPECT_EQ(decodeImage(toPhoto).size(), QSize(30, 20));
}

TEST(NativePath, EveryByteNameComesBackAsItWas) {
    const QByteArray names[] = {
        "plain.jpg",
        "caf\xc3\xa9.jpg",     // UTF-8
        "caf\xe9.jpg",         // Latin-1
        "raw\xff\xfe\x80.png", // bytes that are never UTF-8
        "over\xc0\xaflong",    // an overlong slash
        "sur\xed\xa0\x80gate", // an encoded surrogate
        "cut\xe2\x82",         // a sequence cut short
        "emoji\xf0\x9f\x93\xb7.jpg",
        "past\xf4\x90\x80\x80max",
    };
    for (const QByteArray& n : names) {
        const QString path = pathFromNative(n);
        // Each name must survive the round trip byte for byte, including bytes that no UTF-8
        // decoding keeps.
        EXPECT_EQ(nativePath(path), n) << n.toHex().constData();
        // Re-encoding gives back n only when n is valid UTF-8, since invalid sequences decode to
        // replacement characters; for those names the path must be the plain decoded string.
        if (QString::fromUtf8(n).toUtf8() == n) {
            EXPECT_EQ(path, QString::fromUtf8(n)) << n.constData();
        }
    }
    // A byte that is not UTF-8 is shown as a backslash-x escape of its hex value.
    EXPECT_EQ(displayPath(pathFromNative("caf\xe9.jpg")), QStringLiteral("caf\\xe9.jpg"));

    // Such a file is read, and a folder lists it.
    QTemporaryDir dir;
    const QString photo = writeSolidPhoto(dir, "p.png", {20, 10}, Qt::blue);
    // The name is built from bytes and the file is renamed with POSIX rename, so no QString
    // conversion touches the Latin-1 byte.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/caf\xe9.png";
    ASSERT_EQ(::rename(QFile::encodeName(photo).constData(), latin1.constData()), 0);
    EXPECT_EQ(decodeImage(pathFromNative(latin1)).size(), QSize(20, 10));
    const auto listed = regularFilesIn(dir.path());
    ASSERT_TRUE(listed.has_value());
    ASSERT_EQ(listed->size(), 1);
    // The listing gives back a path whose native bytes are exactly the Latin-1 name.
    EXPECT_EQ(nativePath(listed->first()), QByteArray("caf\xe9.png"));
    ::unlink(latin1.constData()); // QTemporaryDir cannot name it
}

TEST(DecodeBudget, TheSumInFlightStaysWithinTheBudget) {
    // Budget 100 for eight threads: thread 0 always asks for 150, more than the whole budget, and
    // the others ask for 10 to 49, for example 10 + (3 * 7 + 0) % 40 = 31 for thread 3 in its
    // first round.
    DecodeBudget budget(100);
    std::atomic<qint64> inFlight{0};
    std::atomic<int> overBudget{0};
    std::atomic<int> largeNotAlone{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < 50; ++round) {
                const qint64 cost = t == 0 ? 150 : 10 + (t * 7 + round) % 40; // one is over the budget
                // The share holds its cost from construction to the end of the loop body; inFlight
                // is raised after the grant and lowered before the release, so the counted sum
                // never exceeds what has been granted.
                DecodeBudget::Share share(budget, cost);
                const qint64 now = inFlight += cost;
                // A share larger than the budget must find nothing else held, so inFlight equals
                // its own cost.
                if (cost > 100 && now != cost) ++largeNotAlone;
                // Shares within the budget must never see the sum above 100.
                if (cost <= 100 && now > 100) ++overBudget;
                // Yielding while the share is held gives other threads a chance to overlap with
                // it.
                std::this_thread::yield();
                inFlight -= cost;
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(overBudget.load(), 0);
    EXPECT_EQ(largeNotAlone.load(), 0);
}

TEST(PhotoPrefetch, DecodesAndWaitingPicturesShareOneBudget) {
    QTemporaryDir dir;
    // PNG decodes cost their pixels: 4 bytes each.
    const QString small = writeSolidPhoto(dir, "s.png", {200, 200}, Qt::red);  // 160 000 bytes
    const QString large = writeSolidPhoto(dir, "l.png", {400, 400}, Qt::blue); // 640 000 bytes
    // 500 000 admits three small decodes at once (480 000) but not four, and is less than the
    // large one alone.
    const qint64 budget = 500000;
    std::vector<PhotoPrefetch::Request> requests;
    for (int i = 0; i < 12; ++i)
        requests.push_back({i == 5 ? large : small, QSize(10, 10), {}, {}});
    requests.push_back({small, QSize(), {}, {}}); // nothing to decode

    Watchdog watchdog(std::chrono::seconds(60));
    PhotoPrefetch prefetch(std::move(requests), 4, 8, budget);
    for (size_t i = 0; i < 12; ++i) {
        // Let the workers run ahead as far as they are allowed before taking.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        const QImage image = prefetch.take(i);
        EXPECT_EQ(image.size(), i == 5 ? QSize(400, 400) : QSize(200, 200)) << i;
    }
    // The request with no size gives a null image.
    EXPECT_TRUE(prefetch.take(12).isNull());
    // The large photo alone exceeds the budget: it ran alone, and nothing else ever did.
    EXPECT_EQ(prefetch.peakBytes(), 640000);
}
