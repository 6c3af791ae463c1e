#pragma once
#include <fstream>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

namespace tb::test {

// A headless engine whose assets folder is a fresh temporary one, so that each test
// writes the controllers and clips it plays. Loaded assets are forgotten afterwards.
class AnimationFixture : public EngineFixture {
protected:
    void StartEngine() override {
        engine.reset();
        EngineOptions o;
        o.headless = true;
        o.dataPath = data.path();
        o.assetsPath = assets.path();
        o.syncStoreWrites = false;
        engine = std::make_unique<Engine>(o);
    }
    void TearDown() override {
        engine.reset();
        Resources::UnloadAll();
    }

    // Writes assets/<path>.json.
    void Write(const std::string& path, const std::string& json) {
        std::filesystem::path file = assets.path() / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }

    // An object with an Animator playing `controllerPath` and the given children paths.
    Animator* MakeAnimated(const std::string& controllerPath, std::initializer_list<const char*> children = {}) {
        GameObject* root = GameObject::Create("Model");
        for (const char* path : children) {
            Transform* parent = root->transform();
            std::string p = path;
            size_t slash = p.rfind('/');
            if (slash != std::string::npos) parent = root->transform()->Find(p.substr(0, slash));
            GameObject::Create(slash == std::string::npos ? p : p.substr(slash + 1), parent);
        }
        auto* a = root->AddComponent<Animator>();
        a->controller = Resources::Load<AnimatorController>(controllerPath);
        return a;
    }

    TempDir assets;
};

}  // namespace tb::test
