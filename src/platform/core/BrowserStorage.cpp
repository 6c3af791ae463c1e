#include "platform/core/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace tb {

// The same folder as `mountPoint` in BrowserStorage.js.
std::filesystem::path BrowserStorage::MountPoint() { return "/persistent"; }

void BrowserStorage::Persist() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module["towerbirdPersist"]) Module["towerbirdPersist"]();
    });
#endif
}

}  // namespace tb
