// Pictures (sprites, textures).
#include "FuzzSupport.h"
#include "platform/render/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    tb::Bitmap b = tb::Bitmap::Decode({data, size}, "fuzz.png", &error);
    // The last pixel lies furthest into the data, so reading it tests the reported size against
    // the pixels held.
    if (!b.empty()) (void)b.GetPixel(b.width() - 1, b.height() - 1);
    return 0;
}
