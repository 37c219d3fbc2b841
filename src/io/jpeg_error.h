// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include <jerror.h>

namespace tessaly {

// libjpeg reports a fatal error by calling error_exit, which must not return: the decoder or
// encoder longjmps back to where it set `jump`, and prints nothing of its own.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    bool dataEnded = false; // the file ended before the picture did (the library fills in grey)

    // Sets the library's handlers into `pub`; call setjmp on `jump` before using the codec.
    jpeg_error_mgr* install() {
        jpeg_std_error(&pub);
        pub.error_exit = [](j_common_ptr cinfo) {
            std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
        };
        pub.output_message = [](j_common_ptr) {};
        pub.emit_message = [](j_common_ptr cinfo, int level) {
            if (level >= 0) return;
            ++cinfo->err->num_warnings;
            if (cinfo->err->msg_code == JWRN_JPEG_EOF)
                reinterpret_cast<JpegErrorManager*>(cinfo->err)->dataEnded = true;
        };
        return &pub;
    }
};

} // namespace tessaly
