#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/DataFolderLock.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Input.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Replay.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

namespace tb {

struct EngineOptions {
    bool headless = true;
    // Headless runs advance the clock by this much every frame.
    float headlessFrameTime = 1.0f / 60.0f;
    std::filesystem::path assetsPath;  // empty: next to the executable, else TB_ASSETS
    std::filesystem::path dataPath;    // empty: the user's data folder
    bool syncStoreWrites = true;
};

// The running engine: clock, scene, routines, modules and the frame. One at a time;
// tests create one per test.
class Engine {
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    // Modules take part in the frame in the order they were added. One may be added
    // during a frame (created on first use); it joins from the next module step.
    EngineModule* AddModule(std::unique_ptr<EngineModule> module);
    template <class T>
    T* module() const {
        for (const auto& m : modules_)
            if (auto* t = dynamic_cast<T*>(m.get())) return t;
        return nullptr;
    }

    Scene& scene() { return *scene_; }
    RoutineScheduler& routines() { return routines_; }
    ScriptedInput& scriptedInput() { return scripted_; }
    KeyValueStore& store() { return *store_; }
    // Puts the store's changes on disk before it returns, waiting for the frame's write
    // in the background: at quit, when sent to the background and on stopping signals.
    // (The frame's end hands its write over and does not wait.)
    void SaveStore();
    const EngineOptions& options() const { return options_; }

    // Scenes by build index, as listed in the assets' BuildSettings file. Loading is
    // deferred to the end of the frame, as in the component engine.
    void LoadScene(int buildIndex);
    // Replaces the scene now (outside a frame): tests and start-up.
    bool LoadSceneNow(int buildIndex);
    bool LoadSceneFile(const std::string& resourcePath, int buildIndex = -1);
    // Starts over with an empty scene (tests).
    void ResetScene(std::string name = "Test");
    int sceneCount() const;

    // One frame; `unscaledDeltaTime` is real time since the last frame (headless: the
    // fixed frame time).
    void Frame(float unscaledDeltaTime);
    void Frame() { Frame(options_.headlessFrameTime); }
    void RunFrames(int n);
    // Starts the clock over as a new engine's (frame 0, time 0, no physics time owed),
    // keeping the time scale: for a run that starts afresh inside one process, such as
    // the next level of an autoplay in a window, so recorded frame numbers hold again.
    void RestartClock();
    // Runs frames until the condition holds (checked after each frame); false if it
    // did not within maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // Records every pointer sample from now on (the player's touches, for --record).
    void StartRecording(Replay header);
    bool recording() const { return recording_; }
    const Replay& recorded() const { return recorded_; }

    // Asked by the window or the game (Escape); the run loop ends after this frame.
    void Quit() { quit_ = true; }
    bool quitRequested() const { return quit_; }
    // Something the run needed failed (a scene, the window, a screenshot): logged, shown on
    // screen, and the run ends with a non-zero status. Headless it ends now; a window stays
    // open to show the message until the player closes it.
    void Fail(const std::string& message);
    // 0 unless the run failed.
    int exitCode() const { return exitCode_; }
    // The application was sent to the background or came back.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }

    // The frame in which something asked for a rendered picture (headless screenshots).
    bool renderRequested() const { return renderRequested_; }
    void RequestRender() { renderRequested_ = true; }
    // The renderer writes the next frame to this PNG file, then clears the request.
    void RequestScreenshot(std::filesystem::path file) {
        screenshot_ = std::move(file);
        renderRequested_ = true;
    }
    const std::filesystem::path& pendingScreenshot() const { return screenshot_; }
    void ClearScreenshot() { screenshot_.clear(); }
    // While paused in the background: only window events, no game time.
    void PollOnly();

private:
    void AdvanceClock(float unscaledDeltaTime);
    void RunFixedSteps();
    void SwitchSceneIfRequested();
    std::vector<std::string> BuildScenes() const;

    EngineOptions options_;
    void OpenStore();

    // The lock outlives the store, whose last write it guards.
    std::unique_ptr<DataFolderLock> folderLock_;
    std::unique_ptr<KeyValueStore> store_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<EngineModule>> modules_;
    ScriptedInput scripted_;
    int pendingScene_ = -1;
    bool quit_ = false;
    int exitCode_ = 0;
    bool paused_ = false;
    bool renderRequested_ = false;
    std::filesystem::path screenshot_;
    bool recording_ = false;
    Replay recorded_;
};

// The component engine's scene loading, for game code.
class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static int activeSceneIndex();
};

}  // namespace tb
