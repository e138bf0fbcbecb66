#pragma once

// The stored picture record a window definition carries for each picture:
// the class tag's length byte, the tag naming the picture's format, then
// the format's own data. A JPEG picture's data is the stream's length, 32
// bits little-endian, then the stream. Shared by the program, the tool that
// builds the records, and the tests; plain C++, no Qt.

#include <cstddef>
#include <string_view>

namespace tracuu::picture_record {

// The tag of the JPEG picture format; compared exactly, case included.
inline constexpr std::string_view jpegTag = "TJPEGImage";

// The bytes of a JPEG stream's length field.
inline constexpr std::size_t lengthFieldSize = 4;

// What a JPEG picture's record holds before its stream: 15 bytes.
inline constexpr std::size_t jpegHeaderSize = 1 + jpegTag.size() + lengthFieldSize;

} // namespace tracuu::picture_record
