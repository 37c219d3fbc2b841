// SPDX-License-Identifier: GPL-3.0-or-later
#include "io/color_profile.h"
#include "io/photo_codec.h"

#include <jxl/decode.h>
#include <jxl/decode_cxx.h>
#include <jxl/thread_parallel_runner.h>
#include <jxl/thread_parallel_runner_cxx.h>

#include <climits>

namespace tessaly {

namespace {

// JPEG XL through libjxl, which turns the picture upright itself; only the first frame of an
// animation is read.
class JxlCodec : public PhotoCodec {
public:
    // Maps the whole file into memory and keeps it mapped until destruction, because decode()
    // gives the same mapping to a second decoder. Only the basic-info header is parsed here. Any
    // failure sets `reason` and leaves `stored` empty, and uprightSize, memoryCost and decode all
    // treat an empty `stored` as "cannot decode".
    explicit JxlCodec(QFile& f)
        : file(f) {
        length = file.size();
        // A zero-length file is not mapped at all and is reported as unreadable.
        data = length > 0 ? file.map(0, length) : nullptr;
        if (!data) {
            reason = QStringLiteral("the file cannot be read");
            return;
        }
        JxlDecoderPtr dec = JxlDecoderMake(nullptr);
        if (!dec || JxlDecoderSubscribeEvents(dec.get(), JXL_DEC_BASIC_INFO) != JXL_DEC_SUCCESS ||
            JxlDecoderSetInput(dec.get(), data, size_t(length)) != JXL_DEC_SUCCESS) {
            fail("the decoder cannot start");
            return;
        }
        // Closing the input tells libjxl the whole file is already given, so a short file ends
        // with NEED_MORE_INPUT instead of waiting for more data.
        JxlDecoderCloseInput(dec.get());
        const JxlDecoderStatus status = JxlDecoderProcessInput(dec.get());
        if (status != JXL_DEC_BASIC_INFO || JxlDecoderGetBasicInfo(dec.get(), &info) != JXL_DEC_SUCCESS) {
            fail(status == JXL_DEC_NEED_MORE_INPUT ? "the file is cut short" : "the header is damaged");
            return;
        }
        stored =
            QSize(int(std::min<uint32_t>(info.xsize, INT_MAX)), int(std::min<uint32_t>(info.ysize, INT_MAX)));
        if (stored.isEmpty()) fail("the picture has no size");
    }

    ~JxlCodec() override {
        if (data) file.unmap(data);
    }

    QSize uprightSize() const override {
        if (stored.isEmpty()) return {};
        // Orientations from JXL_ORIENT_TRANSPOSE onward swap the axes: a stored 4000×3000 picture
        // is reported as 3000×4000.
        return info.orientation >= JXL_ORIENT_TRANSPOSE ? stored.transposed() : stored;
    }

    // libjxl 0.7 renders even its first pass at full size, and that flush costs more than the
    // whole decode (0.64 s against 0.45 s of CPU for 12 megapixels): every decode is whole.
    void setMinimumSize(QSize) override {}

    // Twenty bytes per pixel: 4 for RGBA8 and 4 float channels of 4 bytes each. For example,
    // 4000×3000 costs 240,000,000 bytes.
    qint64 memoryCost() const override {
        if (stored.isEmpty()) return 0;
        // Our 8-bit picture and the decoder's float planes (three colours and alpha).
        return qint64(stored.width()) * stored.height() * (4 + 4 * 4);
    }

    // A fresh decoder is built on each call from the mapping made in the constructor. The colour
    // encoding event comes before the request for an output buffer, so `icc` is filled before
    // pixels arrive.
    QImage decode() override {
        if (stored.isEmpty()) return {};
        JxlDecoderPtr dec = JxlDecoderMake(nullptr);
        // Worker threads are capped at four.
        const size_t threads = std::min<size_t>(JxlThreadParallelRunnerDefaultNumWorkerThreads(), 4);
        JxlThreadParallelRunnerPtr runner = JxlThreadParallelRunnerMake(nullptr, threads);
        const int events = JXL_DEC_COLOR_ENCODING | JXL_DEC_FULL_IMAGE;
        if (!dec || !runner || JxlDecoderSubscribeEvents(dec.get(), events) != JXL_DEC_SUCCESS ||
            JxlDecoderSetParallelRunner(dec.get(), JxlThreadParallelRunner, runner.get()) !=
                JXL_DEC_SUCCESS ||
            JxlDecoderSetInput(dec.get(), data, size_t(length)) != JXL_DEC_SUCCESS) {
            reason = QStringLiteral("the decoder cannot start");
            return {};
        }
        JxlDecoderCloseInput(dec.get());
        // Four 8-bit channels with no extra row alignment (the last field, 0). This matches
        // Format_RGBA8888, whose 4-byte pixels already give 4-byte-aligned rows.
        const JxlPixelFormat format{4, JXL_TYPE_UINT8, JXL_NATIVE_ENDIAN, 0};
        QImage image;
        QByteArray icc;
        for (;;) {
            const JxlDecoderStatus status = JxlDecoderProcessInput(dec.get());
            if (status == JXL_DEC_COLOR_ENCODING) {
                size_t size = 0;
                // A profile of zero size, or of 16 MiB (1 << 24) or more, is skipped. On any
                // failure `icc` stays empty.
                if (JxlDecoderGetICCProfileSize(dec.get(), &format, JXL_COLOR_PROFILE_TARGET_DATA, &size) ==
                        JXL_DEC_SUCCESS &&
                    size > 0 && size < (1u << 24)) {
                    icc.resize(qsizetype(size));
                    if (JxlDecoderGetColorAsICCProfile(dec.get(), &format, JXL_COLOR_PROFILE_TARGET_DATA,
                                                       reinterpret_cast<uint8_t*>(icc.data()),
                                                       size) != JXL_DEC_SUCCESS)
                        icc.clear();
                }
            } else if (status == JXL_DEC_NEED_IMAGE_OUT_BUFFER) {
                // The buffer is sized upright because libjxl delivers pixels already oriented. Its
                // sizeInBytes is exactly width × height × 4, which is what libjxl requires.
                image = QImage(uprightSize(), QImage::Format_RGBA8888);
                if (image.isNull() ||
                    JxlDecoderSetImageOutBuffer(dec.get(), &format, image.bits(),
                                                size_t(image.sizeInBytes())) != JXL_DEC_SUCCESS) {
                    reason = QStringLiteral("the picture does not fit in memory");
                    return {};
                }
            } else if (status == JXL_DEC_FULL_IMAGE || status == JXL_DEC_SUCCESS) {
                break;
            } else {
                reason = status == JXL_DEC_NEED_MORE_INPUT ? QStringLiteral("the file is cut short")
                                                           : QStringLiteral("the picture data is damaged");
                return {};
            }
        }
        // Reached when decoding finished without ever asking for an output buffer.
        if (image.isNull()) {
            reason = QStringLiteral("the file holds no picture");
            return {};
        }
        // Converts from RGBA byte order to Qt's 32-bit formats. Alpha is kept only when the header
        // declares alpha bits.
        image = image.convertToFormat(info.alpha_bits > 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        convertToSrgb(image, icc);
        return image;
    }

private:
    // The comma operator runs both assignments. Clearing `stored` is what disables the codec's
    // other methods.
    void fail(const char* why) { reason = QString::fromLatin1(why), stored = QSize(); }

    QFile& file;
    // The mapping owned by this codec, unmapped in the destructor; null when mapping failed.
    uchar* data = nullptr;
    qint64 length = 0;
    JxlBasicInfo info{};
    QSize stored;
};

} // namespace

// The codec keeps a reference to `file`, so the file must outlive the returned codec.
std::unique_ptr<PhotoCodec> makeJxlCodec(QFile& file) {
    return std::make_unique<JxlCodec>(file);
}

} // namespace tessaly
