#include "platform/core/Engine.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/ScreenNotice.h"
#include "platform/core/StartTimeline.h"
#include "platform/core/Time.h"

namespace tb {
namespace {

Engine* g_engine = nullptr;

// By index, not by iterator: a module may be added while the frame runs (the first
// tween or animator of a run can be created inside a physics contact callback).
template <class F>
void EachModule(std::vector<std::unique_ptr<EngineModule>>& modules, F f) {
    for (size_t i = 0; i < modules.size(); ++i) f(*modules[i]);
}

std::filesystem::path FindAssets(const std::filesystem::path& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("TB_ASSETS"); env && *env) return env;
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
        if (std::filesystem::is_directory(dir / "assets", ec)) return dir / "assets";
    }
#ifdef TB_SOURCE_ASSETS
    if (std::filesystem::is_directory(TB_SOURCE_ASSETS, ec)) return TB_SOURCE_ASSETS;
#endif
    return "assets";
}

}  // namespace

Engine::Engine(EngineOptions options) : options_(std::move(options)) {
    if (g_engine) Debug::LogError("A second Engine was created while one is running; the newer one takes over");
    g_engine = this;
    Time::Reset();
    Input::Reset();
    Application::SetHeadless(options_.headless);
    Application::SetDataPath(FindAssets(options_.assetsPath));
    Application::SetPersistentDataPath(options_.dataPath.empty() ? Application::DefaultPersistentDataPath()
                                                                 : options_.dataPath);
    ScreenNotice::Clear();
    StartTimeline::Mark("engine");
    OpenStore();
    RoutineScheduler::SetCurrent(&routines_);
    scene_ = std::make_unique<Scene>("Empty", -1);
    Scene::SetActive(scene_.get());
    StartTimeline::Mark("store");
}

Engine::~Engine() {
    EachModule(modules_, [&](EngineModule& m) { m.SceneUnloading(*scene_); });
    routines_.Clear();
    scene_.reset();
    modules_.clear();
    store_->Save();
    PlayerPrefs::Bind(nullptr);
    RoutineScheduler::SetCurrent(nullptr);
    if (g_engine == this) g_engine = nullptr;
}

Engine* Engine::current() { return g_engine; }

// The store gathers the changes of a frame and writes them once at its end, in the
// background; whoever needs them on disk (quit, minimise, a signal) saves. It is read
// before the folder is locked (a second game still shows the player's progress), and it
// writes only while this game holds the lock.
void Engine::OpenStore() {
    const std::filesystem::path folder = Application::persistentDataPath();
    store_ = std::make_unique<KeyValueStore>(folder / "prefs.store");
    store_->SetSyncWrites(options_.syncStoreWrites);
    store_->SetDeferredWrites(true);
    if (store_->notSavingReason().empty()) {
        folderLock_ = std::make_unique<DataFolderLock>(folder);
        if (!folderLock_->held()) store_->StopSaving(folderLock_->error() + "; the game plays on without saving progress");
    }
    PlayerPrefs::Bind(store_.get());
}

void Engine::SaveStore() { store_->Save(); }

EngineModule* Engine::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
    return modules_.back().get();
}

void Engine::RestartClock() {
    const float scale = Time::timeScale();
    const float fixedStep = Time::fixedDeltaTime();
    const int frameRate = Time::targetFrameRate();
    Time::Reset();
    Time::setTimeScale(scale);
    Time::setFixedDeltaTime(fixedStep);
    Time::setTargetFrameRate(frameRate);
}

void Engine::AdvanceClock(float unscaledDeltaTime) {
    TimeState& t = Time::state();
    // A long stall (a breakpoint, a slow load) must not become one huge step.
    const float dt = unscaledDeltaTime < 1.0f / 3.0f ? unscaledDeltaTime : 1.0f / 3.0f;
    t.unscaledDeltaTime = dt;
    t.unscaledTimeSum += dt;
    t.unscaledTime = static_cast<float>(t.unscaledTimeSum);
    t.deltaTime = dt * t.timeScale;
    t.timeSum += t.deltaTime;
    t.time = static_cast<float>(t.timeSum);
    t.fixedAccumulator += t.deltaTime;
    ++t.frameCount;
}

void Engine::RunFixedSteps() {
    TimeState& t = Time::state();
    // A small tolerance so that 1/60-second frames give the same step pattern every run.
    while (t.fixedAccumulator + 1e-7 >= t.fixedDeltaTime) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.inFixedStep = true;
        t.fixedTimeSum += t.fixedDeltaTime;
        t.fixedTime = static_cast<float>(t.fixedTimeSum);
        scene_->RunFixedUpdate();
        EachModule(modules_, [&](EngineModule& m) { m.FixedStep(t.fixedDeltaTime); });
        t.inFixedStep = false;
    }
}

void Engine::Frame(float unscaledDeltaTime) {
    // Window and device events first, so this frame sees this frame's touches.
    Input::BeginFrame();
    EachModule(modules_, [&](EngineModule& m) { m.PollEvents(); });
    scripted_.Feed(Time::frameCount() + 1);
    if (recording_)
        for (const PointerSample& p : Input::pointerSamples())
            recorded_.touches.push_back({Time::frameCount() + 1, p.phase, p.position});
    AdvanceClock(unscaledDeltaTime);

    // 1. Start for everything added since the last frame: every Awake of a scene or a
    //    template ran when it was built, so Start may look at the whole tree.
    scene_->RunStarts();
    // 2. Physics at its own rate; callbacks are collected during the Bullet step and
    //    dispatched after it, so the world is never changed inside the solver.
    RunFixedSteps();
    // 3. Touches reach the joystick and the buttons before any Update reads them.
    EachModule(modules_, [&](EngineModule& m) { m.DispatchInput(); });
    // 4. Per-frame behaviour.
    scene_->RunUpdate();
    // 5. Routines waiting for the next frame or for time, then due delayed calls: after
    //    Update, as the component engine resumes them.
    routines_.ResumeFrameWaits();
    routines_.RunDueInvokes();
    // 6. Tweens and animators move what Update and the routines asked for; routines
    //    waiting on a tween that just ended resume in the same frame.
    EachModule(modules_, [&](EngineModule& m) { m.Animate(Time::deltaTime()); });
    routines_.ResumeSignalled();
    // 7. After every Update and animation: cameras follow their targets.
    scene_->RunLateUpdate();
    EachModule(modules_, [&](EngineModule& m) { m.AfterLateUpdate(); });
    // 8. The picture (headless only when a screenshot was asked for).
    if (!options_.headless || renderRequested_) {
        EachModule(modules_, [&](EngineModule& m) { m.Render(); });
        renderRequested_ = false;
    }
    // 9. Routines waiting for the end of the frame see the finished frame.
    routines_.ResumeEndOfFrame();
    // 10. Deferred destruction last: anything destroyed during the frame was still
    //     there for everyone who looked at it this frame.
    scene_->FlushDestroyed();
    SwitchSceneIfRequested();
    // 11. Every change to the store this frame, in one whole write, handed to the store's
    //     own thread: the frame does not wait for the disk (an fsync on a phone's flash
    //     can take longer than a frame, and this is the frame where a level's card opens).
    store_->SaveInBackground();
    if (Time::frameCount() <= 3) StartTimeline::Mark("frame " + std::to_string(Time::frameCount()));
}

void Engine::StartRecording(Replay header) {
    recorded_ = std::move(header);
    recorded_.touches.clear();
    recording_ = true;
}

void Engine::PollOnly() {
    Input::BeginFrame();
    EachModule(modules_, [&](EngineModule& m) { m.PollEvents(); });
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        Frame();
        if (condition()) return true;
    }
    return false;
}

void Engine::SetPaused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    Application::SetFocused(!paused);
    if (paused) store_->Save();
}

std::vector<std::string> Engine::BuildScenes() const {
    std::vector<std::string> scenes;
    const std::filesystem::path file = Application::dataPath() / "BuildSettings.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return scenes;
    nlohmann::json j;
    if (!Resources::ReadJson(file, j)) return scenes;
    try {
        for (const auto& s : j.at("scenes")) scenes.push_back(s.get<std::string>());
    } catch (const std::exception& e) {
        Debug::LogError("BuildSettings.json: " + std::string(e.what()));
    }
    return scenes;
}

int Engine::sceneCount() const { return static_cast<int>(BuildScenes().size()); }

void Engine::LoadScene(int buildIndex) { pendingScene_ = buildIndex; }

void Engine::SwitchSceneIfRequested() {
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    pendingScene_ = -1;
    // The error that says what to mend is shown on screen too. It is the last one: the
    // readers report outward, each naming its file and object around what failed inside
    // (a missing font is logged bare first, then with the template, object and field).
    std::string lastError;
    const int sink = Debug::AddSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Error) lastError = message;
    });
    const bool loaded = LoadSceneNow(index);
    Debug::RemoveSink(sink);
    if (!loaded)
        Fail("The scene with build index " + std::to_string(index) + " could not be loaded: " +
             (lastError.empty() ? std::string("see the log") : lastError));
}

void Engine::Fail(const std::string& message) {
    Debug::LogError(message);
    ScreenNotice::Post(message);
    exitCode_ = 1;
    if (options_.headless) quit_ = true;
}

void Engine::ResetScene(std::string name) {
    EachModule(modules_, [&](EngineModule& m) { m.SceneUnloading(*scene_); });
    routines_.Clear();
    scene_.reset();
    scene_ = std::make_unique<Scene>(std::move(name), -1);
    Scene::SetActive(scene_.get());
}

bool Engine::LoadSceneNow(int buildIndex) {
    std::vector<std::string> scenes = BuildScenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex) + " in BuildSettings.json");
        return false;
    }
    return LoadSceneFile(scenes[static_cast<size_t>(buildIndex)], buildIndex);
}

bool Engine::LoadSceneFile(const std::string& resourcePath, int buildIndex) {
    const Prefab* file = Resources::Load<Prefab>(resourcePath);
    if (!file) return false;
    // A scene opened by its file is still the build's scene of that name, so that it
    // knows its own place among the build's scenes.
    if (buildIndex < 0) {
        const std::vector<std::string> scenes = BuildScenes();
        const auto it = std::find(scenes.begin(), scenes.end(), resourcePath);
        if (it != scenes.end()) buildIndex = static_cast<int>(it - scenes.begin());
    }
    ResetScene(resourcePath);
    scene_ = std::make_unique<Scene>(resourcePath, buildIndex);
    Scene::SetActive(scene_.get());
    const bool built = InstantiateScene(file);
    StartTimeline::Mark(resourcePath + " built");
    return built;
}

void SceneManager::LoadScene(int buildIndex) {
    if (Engine* e = Engine::current()) e->LoadScene(buildIndex);
}

int SceneManager::activeSceneIndex() {
    Scene* s = Scene::active();
    return s ? s->buildIndex() : -1;
}

}  // namespace tb
