#include "game/app/GameLauncher.h"

#include <cstdio>
#include <cstdlib>

#include "game/app/BotCommands.h"
#include "game/app/LeaderboardCommand.h"
#include "game/app/ScratchStore.h"
#include "game/bot/GameRun.h"
#include "game/bot/PlayHash.h"
#include "game/bot/VisibleAutoplay.h"
#include "game/flow/KelGameManager.h"
#include "game/core/KelPlayerData.h"
#include "game/net/PostCommand.h"
#include "platform/app/StandardModules.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EnumNames.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Replay.h"
#include "platform/core/Resources.h"
#include "platform/core/RunLoop.h"
#include "platform/core/StartTimeline.h"
#include "platform/core/StopSignals.h"
#include "platform/core/Time.h"

namespace tb::game {
namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Headless, nobody watches the screen: print each change of the game state instead. In
// a window "--verbose" prints it too, for a script that plays the window and must know
// how the round ended.
class ProgressPrinter {
public:
    void operator()() {
        KelGameManager* gm = KelGameManager::instance;
        if (!gm || (gm == last_ && gm->state == state_)) return;
        std::printf("frame %5d  t=%7.2fs  state %-14s level %d\n", Time::frameCount(), Time::time(),
                    std::string(EnumNames<GameState>::Name(gm->state)).c_str(), KelPlayerData::level());
        std::fflush(stdout);
        last_ = gm;
        state_ = gm->state;
    }

private:
    KelGameManager* last_ = nullptr;
    GameState state_ = GameState::mainMenu;
};

// "--report-start": says when the first frame of the main menu is done, for the start
// benchmark (bench/start_time.py), which times the whole process up to that line. The
// game scene comes in at the end of a frame, so the menu is first drawn in the frame
// after the one in which the game manager appeared.
class StartReporter {
public:
    void operator()() {
        if (done_ || !KelGameManager::instance) return;
        if (!sceneIn_) {
            sceneIn_ = true;
            return;
        }
        StartTimeline::Mark("menu");
        // The steps first: the benchmark stops reading at the line after them.
        std::printf("start steps (ms): %s\n", StartTimeline::Summary().c_str());
        std::printf("first frame of the menu\n");
        std::fflush(stdout);
        done_ = true;
    }

private:
    bool sceneIn_ = false, done_ = false;
};

const std::vector<std::string> kGameOptions = {"level", "scene",  "record",   "replay",  "bot",
                                               "out",   "levels", "max-runs", "autoplay"};
constexpr const char* kGameUsage =
    "game options: [--level N] [--replay FILE] [--record FILE] [--scene FILE]\n"
    "              [--autoplay N] [--bot N [--out FILE] [--max-runs N] [--verbose]] [--levels DIR]\n"
    "              [--verbose (prints each change of the game state)]\n"
    "              [--dev] [--post URL name=value ...] [--leaderboard FROM TO]\n";

// What is wrong with a designer's level folder, or "".
std::string LevelsFolderFault(const std::filesystem::path& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return "no such folder";
    if (!std::filesystem::is_regular_file(folder / "Levels" / "LevelData.json", ec))
        return "the folder has no Levels/LevelData.json (the level list); see assets/Levels for the layout";
    return {};
}

// "--level N": the stored level a tester or a level designer wants to open.
bool ApplyLevelOption(const LaunchOptions& options) {
    if (!options.extra.count("level")) return true;
    const int level = options.PositiveNumber("level", 1, KelPlayerData::kMaxLevel);
    if (level < 1) {
        std::fprintf(stderr, "--level takes a level number from 1 to %d\n", KelPlayerData::kMaxLevel);
        return false;
    }
    KelPlayerData data;
    KelPlayerData::setLevel(level);
    return true;
}

// "--replay FILE": the recorded touches, played into the run from its first frame, at
// the level they were recorded in. Headless, the run lasts until ten seconds after the
// last touch unless --frames says otherwise.
bool ApplyReplayOption(Engine& engine, LaunchOptions& options) {
    auto it = options.extra.find("replay");
    if (it == options.extra.end()) return true;
    std::string error;
    std::optional<Replay> replay = Replay::Load(it->second, error);
    if (!replay) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (replay->version != Application::version())
        Debug::LogWarning("Replay " + it->second + " was recorded with version " + replay->version +
                          "; playing it anyway");
    KelPlayerData data;
    KelPlayerData::setLevel(replay->level);
    replay->Feed(engine.scriptedInput());
    options.frameTime = replay->frameTime;
    options.fixedFrameTime = true;
    if (options.frames < 0 && options.headless) options.frames = replay->lastFrame() + 600;
    return true;
}

// "--record FILE": the player's touches of this run, written when it ends.
void StartRecording(Engine& engine, LaunchOptions& options) {
    if (!options.extra.count("record")) return;
    // Frame numbers only mean the same time on playback if every frame is the same step,
    // in a window too (a slow frame then slows the game instead of skipping ahead).
    options.fixedFrameTime = true;
    Replay header;
    header.version = Application::version();
    header.level = KelPlayerData::level();
    header.frameTime = options.frameTime;
    engine.StartRecording(header);
}

void SaveRecording(const Engine& engine, const LaunchOptions& options) {
    auto it = options.extra.find("record");
    if (it == options.extra.end()) return;
    std::string error;
    if (!engine.recorded().Save(it->second, error)) {
        Debug::LogError("The recording could not be written: " + error);
        return;
    }
    std::printf("Recorded %zu touches to %s\n", engine.recorded().touches.size(), it->second.c_str());
}

// "--autoplay N" in a window: the committed replays of N levels from --level (or 1),
// played visibly at normal speed, each at the fixed frame time it was recorded with.
int RunVisibleAutoplay(Engine& engine, LaunchOptions& options) {
    const int count = options.PositiveNumber("autoplay", 1);
    if (count < 1) {
        std::fprintf(stderr, "--autoplay takes a number from 1\n");
        return 2;
    }
    options.fixedFrameTime = true;
    const int first = options.extra.count("level") ? KelPlayerData::level() : 1;
    VisibleAutoplay autoplay(engine, first, count);
    if (!autoplay.Begin()) return 1;
    return RunLoop::Run(engine, options, std::ref(autoplay));
}

int RunLoaded(Engine& engine, LaunchOptions& options) {
    if (options.headless && options.frames < 0) {
        // A headless run with no touches of its own: tap once the menu is up, then stop.
        engine.scriptedInput().PointerAt(90, PointerPhase::Down, {270, 300});
        engine.scriptedInput().PointerAt(92, PointerPhase::Up, {270, 300});
        options.frames = 600;
    }
    ProgressPrinter progress;
    StartReporter start;
    const bool reportStart = options.extra.count("report-start") > 0;
    const bool printProgress = options.headless || options.extra.count("verbose") > 0;
    auto afterFrame = [&] {
        if (printProgress) progress();
        if (reportStart) start();
    };
    // When the run is over (in the browser, the page's loop ends it and nothing returns here).
    auto atEnd = [engine = &engine, options = &options] {
        SaveRecording(*engine, *options);
        // Where everything ended, so two runs of one replay can be compared: headless, or
        // in a window (the browser's page) that ran a given number of frames.
        const bool endIsFixed = options->headless || options->frames >= 0;
        if (endIsFixed && (options->extra.count("replay") || options->extra.count("record")))
            std::printf("hash %016llx\n", static_cast<unsigned long long>(PlayHash::OfCurrentPlay()));
    };
    return RunLoop::Run(engine, options, afterFrame, atEnd);
}

}  // namespace

int RunTowerbird(int argc, const char* const* argv) {
    StartTimeline::Mark("main");
    if (LeaderboardCommand::Asked(argc, argv)) return LeaderboardCommand::Run(argc, argv);
    // Its fields are words of their own after the address: it reads its own arguments.
    if (PostCommand::Requested(argc, argv)) return PostCommand::Run(argc, argv);
    // From the start: a stop while the game loads still lets it write what it must.
    StopSignals::Install();
    LaunchOptions options;
    if (auto error = LaunchOptions::Parse(argc, argv, options, kGameOptions, {"verbose", "dev", "report-start"})) {
        const bool usage = error->find("usage: ") != std::string::npos;
        std::fprintf(stderr, "%s\n%s", error->c_str(), usage ? kGameUsage : "");
        return 2;
    }
    // "--dev": a development build's extras (the administrator's button, post logging).
    if (options.extra.count("dev")) Application::SetDebugBuild(true);
    // "--levels DIR": a designer's folder of level files (Levels/LevelData.json and the
    // templates it lists) played instead of the shipped ones.
    if (auto levels = options.extra.find("levels"); levels != options.extra.end()) {
        if (std::string error = LevelsFolderFault(levels->second); !error.empty()) {
            std::fprintf(stderr, "--levels %s: %s\n", levels->second.c_str(), error.c_str());
            return 2;
        }
        Resources::SetOverlay(levels->second);
    }
    if (options.extra.count("bot")) return RunBotCommand(options);
    const ScratchStore scratch(options);
    if (!options.headless && !HasDisplay()) {
        std::printf("No display: running headless.\n");
        options.headless = true;
    }
    if (options.extra.count("autoplay") && options.headless) return RunAutoplayCommand(options);
    EngineOptions eo;
    eo.headless = options.headless;
    eo.headlessFrameTime = options.frameTime;
    eo.assetsPath = options.assetsDir;
    eo.dataPath = options.dataDir;
    Engine engine(eo);
    StandardModules::Install(engine, options);
    StartTimeline::Mark("modules");
    if (!ApplyLevelOption(options) || !ApplyReplayOption(engine, options)) return 2;
    StartRecording(engine, options);
    if (options.extra.count("autoplay")) return RunVisibleAutoplay(engine, options);
    // A designer may open any scene file directly; the game starts with the loader.
    // Recordings and replays start in the game scene at its first frame, as the bot's
    // and the tests' runs do, so the frame numbers of a recording mean the same on
    // every playback (the loader's wait for the publisher varies).
    const bool touchesByFrame = options.extra.count("replay") || options.extra.count("record");
    const auto scene = options.extra.find("scene");
    const bool loaded = scene != options.extra.end() ? engine.LoadSceneFile(scene->second)
                        : touchesByFrame             ? engine.LoadSceneNow(GameRun::kGameScene)
                                                     : engine.LoadSceneNow(0);
    if (!loaded) {
        Debug::LogError("The first scene could not be loaded; see the errors above");
        // A scene the command line named is a wrong option; the shipped scenes failing is
        // a broken installation.
        if (scene != options.extra.end()) {
            std::fprintf(stderr, "--scene %s: not a scene that can be loaded (see the errors above)\n",
                         scene->second.c_str());
            return 2;
        }
        return 1;
    }
    return RunLoaded(engine, options);
}

}  // namespace tb::game
