/*
 * Hands a screenshot request to the current engine; true means only that the request was passed
 * on, not that the file exists.
 */
#include "platform/render/ScreenCapture.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace tb {

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& file) {
    Engine* engine = Engine::current();
    if (!engine) {
        Debug::LogWarning("ScreenCapture: no engine is running to draw " + file.string());
        return false;
    }
    engine->RequestScreenshot(file);
    return true;
}

}  // namespace tb
