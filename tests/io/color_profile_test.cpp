// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/color_profile.h"
#include "io/image_io.h"
#include "io/thumbnail.h"
#include "support/test_photos.h"

#include <QColorSpace>
#include <QImageWriter>

#include <gtest/gtest.h>

using namespace tessaly;
using namespace tessaly::test;

namespace {

const QColor kStored(40, 170, 60); // a saturated green as the file stores it

// A flat photo with the stored colour, tagged with `space` (untagged when invalid).
QString writeTaggedPhoto(const QTemporaryDir& dir, const QString& name, const QColorSpace& space) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(kStored);
    if (space.isValid()) image.setColorSpace(space);
    const QString path = dir.filePath(name);
    QImageWriter writer(path);
    writer.setQuality(100);
    if (!writer.write(image)) qFatal("cannot write %s", qPrintable(path));
    return path;
}

// What the stored colour is in sRGB, as Qt's own colour management has it.
QColor inSrgb(const QColorSpace& space) {
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(kStored);
    one.setColorSpace(space);
    one.convertToColorSpace(QColorSpace::SRgb);
    return one.pixelColor(0, 0);
}

} // namespace

// Every way a photo is decoded draws it in sRGB: an Adobe RGB green comes out as the sRGB
// green it stands for (more saturated than the stored numbers), and an untagged or sRGB photo
// keeps its numbers.
TEST(ColorProfile, TaggedPhotosAreConvertedToSrgbInEveryDecode) {
    const QColorSpace adobe(QColorSpace::AdobeRgb);
    const QColor expected = inSrgb(adobe);
    ASSERT_FALSE(near(expected.rgb(), kStored, 12)); // the test tells the two apart
    struct Case {
        const char* name;
        QColorSpace space;
        QColor want;
    };
    const Case cases[] = {
        {"adobe.jpg", adobe, expected},
        {"adobe.png", adobe, expected},
        {"plain.jpg", QColorSpace(), kStored},
        {"plain.png", QColorSpace(), kStored},
        {"srgb.png", QColorSpace(QColorSpace::SRgb), kStored},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = writeTaggedPhoto(dir, c.name, c.space);
        const QImage full = decodeImage(path);
        const QImage scaled = decodeImageAtLeast(path, {16, 12});
        const QImage working = loadWorkingCopy(path);
        const ThumbnailSource thumb = decodeThumbnailSource(path, 32);
        PhotoDecoder windowed(path); // the export's decode of the part of a cell that shows
        windowed.setMinimumSize({20, 15});
        windowed.setWindow({0.25, 0.25, 0.5, 0.5});
        const QImage part = windowed.decode();
        for (const QImage* image : {&full, &scaled, &working, &thumb.image, &part}) {
            ASSERT_FALSE(image->isNull()) << c.name;
            EXPECT_TRUE(near(image->pixel(image->width() / 2, image->height() / 2), c.want, 3))
                << c.name << " "
                << qPrintable(QColor(image->pixel(image->width() / 2, image->height() / 2)).name())
                << " want " << qPrintable(c.want.name());
        }
    }
}

TEST(ColorProfile, UnreadableProfilesLeaveThePictureAsItIs) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(kStored);
    const QImage before = image;
    convertToSrgb(image, QByteArray("not a profile at all"));
    EXPECT_EQ(image, before);
    convertToSrgb(image, QByteArray());
    EXPECT_EQ(image, before);
}
