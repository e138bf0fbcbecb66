#pragma once

// libjpeg reports a fatal error by calling its error manager's error_exit,
// which must not return. This manager jumps back to the setjmp point of the
// function that runs libjpeg, with the library's message kept:
//
//     JpegErrorManager err;
//     cinfo.err = err.attach();
//     if (setjmp(err.jump)) {
//         jpeg_destroy_decompress(&cinfo);
//         return failure; // err.code(), err.message
//     }
//
// The jump skips destructors, so that function's frame must hold plain data
// only: no object with a destructor lives across libjpeg calls.

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE

#include <jpeglib.h>

namespace tracuu {

struct JpegErrorManager {
    jpeg_error_mgr pub; // first: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};

    // The manager to set as the struct's `err`. With `quietWarnings`, the
    // warnings of data the decoder can step over are not printed.
    jpeg_error_mgr *attach(bool quietWarnings = false)
    {
        jpeg_std_error(&pub);
        pub.error_exit = exitByJump;
        if (quietWarnings)
            pub.emit_message = ignoreMessage;
        return &pub;
    }

    // The library's number for the error raised; 0 when none was.
    int code() const { return pub.msg_code; }

private:
    static void exitByJump(j_common_ptr cinfo)
    {
        auto *self = reinterpret_cast<JpegErrorManager *>(cinfo->err);
        (*cinfo->err->format_message)(cinfo, self->message);
        std::longjmp(self->jump, 1);
    }
    static void ignoreMessage(j_common_ptr, int) {}
};

} // namespace tracuu
