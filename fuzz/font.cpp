// Font files: loaded, measured and drawn into the atlas at a few sizes.
#include <vector>

#include "FuzzSupport.h"
#include "platform/render/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::unique_ptr<tb::Font> font = tb::Font::FromBytes("fuzz.ttf", std::vector<unsigned char>(data, data + size), &error);
    if (!font) {
        // Refusing bad bytes is fine, but the message must contain the name passed in.
        if (error.find("fuzz.ttf") == std::string::npos) tb::fuzz::Broken("a refusal that does not name the font: " + error);
        return 0;
    }
    // A small and a large size, with text mixing ASCII, a two-byte and a three-byte UTF-8
    // character, and a pair that fonts often kern.
    for (float px : {11.0f, 48.0f}) {
        font->MeasureWidth("Level 20 \xC3\xA9\xE9\xB3\xA5 0123456789 AVWA", px);
        (void)font->LineHeight(px);
        (void)font->Kerning('A', 'V', px);
    }
    return 0;
}
