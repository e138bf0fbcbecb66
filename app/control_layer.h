#pragma once

namespace tracuu {

// What the control layer sets up once per process, after the application
// object exists and before any window is created, in this order: the JPEG
// picture kind (class name "TJPEGImage"), the link's pointing hand as cursor
// 99 (at the screen's scale), the screen's depth for decoding pictures, and
// how the window and its controls show to assistive technologies. The
// program's start-up calls it; so do the tests, so that they see what the
// program sees. A second call changes nothing.
void initialiseControlLayer();

} // namespace tracuu
