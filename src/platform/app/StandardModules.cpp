#include "platform/app/StandardModules.h"

#include "platform/core/Engine.h"
#include "platform/core/LaunchOptions.h"

#if TB_HAVE_ANIM
#include "platform/anim/AnimationModule.h"
#endif
#if TB_HAVE_AUDIO
#include "platform/audio/AudioModule.h"
#endif
#if TB_HAVE_RENDER
#include "platform/render/GraphicsClass.h"
#include "platform/render/RenderModule.h"
#include "platform/render/Screen.h"
#endif
#if TB_HAVE_PHYSICS
#include "platform/physics/PhysicsModule.h"
#endif
#if TB_HAVE_UI
#include "platform/ui/UIModule.h"
#endif
#if TB_HAVE_SERVICES
#include "platform/services/Reachability.h"
#endif

namespace tb {

void StandardModules::Install(Engine& engine) {
    LaunchOptions defaults;
    defaults.headless = engine.options().headless;
    Install(engine, defaults);
}

void StandardModules::Install(Engine& engine, const LaunchOptions& options) {
#if TB_HAVE_RENDER
    // First: it owns the window, whose events every later module's frame reads.
    WindowOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    engine.AddModule(std::make_unique<RenderModule>(engine.options().headless, window));
    if (!options.gpuClass.empty()) GraphicsClass::Force(GraphicsClass::Parse(options.gpuClass));
    // A headless picture (a screenshot) is as large as the window would be. Only when the
    // command line asked: tests set the screen's size themselves.
    if (engine.options().headless && options.windowSizeGiven) Screen::SetSize(options.windowWidth, options.windowHeight);
#else
    (void)options;
#endif
#if TB_HAVE_PHYSICS
    // Before any template: it reads the layer names templates refer to.
    PhysicsModule::AddTo(engine);
#endif
#if TB_HAVE_UI
    // The canvases' events come after the window's and before animation and audio.
    engine.AddModule(std::make_unique<UIModule>());
#endif
#if TB_HAVE_ANIM
    engine.AddModule(std::make_unique<AnimationModule>(&engine));
#endif
#if TB_HAVE_AUDIO
    engine.AddModule(std::make_unique<AudioModule>());
#endif
#if TB_HAVE_SERVICES
    Reachability::SetOffline(options.offline);
#endif
    (void)engine;
}

}  // namespace tb
