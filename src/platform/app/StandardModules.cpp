#include "platform/app/StandardModules.h"

#include "platform/core/Engine.h"

#if TB_HAVE_ANIM
#include "platform/anim/AnimationModule.h"
#endif
#if TB_HAVE_AUDIO
#include "platform/audio/AudioModule.h"
#endif
#if TB_HAVE_UI
#include "platform/ui/UIModule.h"
#endif

namespace tb {

void StandardModules::Install(Engine& engine) {
#if TB_HAVE_UI
    engine.AddModule(std::make_unique<UIModule>());
#endif
#if TB_HAVE_ANIM
    engine.AddModule(std::make_unique<AnimationModule>(&engine));
#endif
#if TB_HAVE_AUDIO
    engine.AddModule(std::make_unique<AudioModule>());
#endif
    (void)engine;
}

}  // namespace tb
