// The fuzz build compiles Debian's stb_image (the same source libstb is built from) into
// the picture target, with coverage and the sanitizers, so that the fuzzer sees into the
// decoder and a fault in it is caught where it happens. These definitions take the place
// of libstb's; the game itself links libstb.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
