#pragma once
#include <cstdint>
#include <vector>

namespace tb {

// The smaller pictures of a mipmapped texture, made on the CPU. A device's own mipmap
// generation (glGenerateMipmap) is a draw of the driver's, and a software renderer
// (Mesa's llvmpipe) compiles that draw anew in every process, where no shader cache
// reaches it: some 90 ms for each kind of texture, at the first frame that shows one.
// Each level halves the one above (rounding down, at least 1); each of its pixels is the
// mean of the up to 2x2 beneath it. sRGB colour is averaged in linear light, as a device
// does; alpha, and every channel of a linear picture, as it stands.
class MipChain {
public:
    struct Level {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };

    // Levels 1 and on, down to 1x1, of an RGBA picture (rows in the order given).
    static std::vector<Level> Build(const uint8_t* rgba, int width, int height, bool srgb);
    // How many levels a full chain has, the picture itself included.
    static int LevelCount(int width, int height);
};

}  // namespace tb
