#pragma once

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace tessaly {

// libjpeg reports a fatal error by calling error_exit, which must not return: the decoder or
// encoder longjmps back to where it set `jump`, and prints nothing of its own.
struct JpegErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;

    // Sets the library's handlers into `pub`; call setjmp on `jump` before using the codec.
    jpeg_error_mgr* install() {
        jpeg_std_error(&pub);
        pub.error_exit = [](j_common_ptr cinfo) {
            std::longjmp(reinterpret_cast<JpegErrorManager*>(cinfo->err)->jump, 1);
        };
        pub.output_message = [](j_common_ptr) {};
        return &pub;
    }
};

} // namespace tessaly
