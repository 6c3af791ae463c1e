/*
 * Makes a single post from the command line in a headless engine and turns its end into an exit
 * code. Run separates the address and form fields from the engine's options, starts the post, then
 * drives the frames itself until a callback fills the Outcome, the post object is gone or time
 * runs out. The code is 0 for a reply handed on, 1 for a failed or unanswered post and 2 for bad
 * arguments.
 */
#include "game/net/PostCommand.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "game/net/KelPostServer.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LaunchOptions.h"
#include "platform/core/Ref.h"
#include "platform/net/NetModule.h"

namespace tb::game {
namespace {

constexpr const char* kUsage = "usage: towerbird --post URL [name=value ...] [--dev] [--data-dir DIR]\n";

struct PostArguments {
    std::string url;
    WWWFormWithChecksum form;
    std::vector<const char*> rest;  // everything else, for the engine's options
};

// The fields are the words after the address up to the next option.
bool Split(int argc, const char* const* argv, PostArguments& out, std::string& error) {
    // The program name stays first, so rest has the layout of an ordinary argv for
    // LaunchOptions::Parse.
    out.rest.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--post") {
            out.rest.push_back(argv[i]);
            continue;
        }
        if (i + 1 >= argc) return error = "--post takes an address", false;
        out.url = argv[++i];
        // Looks one word ahead, so i stops on the last field. With "--post URL a=1 b=2 --dev", i
        // goes from 2 to 4, and the outer loop then passes "--dev" at 5 to rest.
        for (; i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0; ++i) {
            const std::string field = argv[i + 1];
            const size_t eq = field.find('=');
            // The first "=" splits: "a=b=c" is a with the value "b=c", "a=" has an empty value,
            // and "=b" is refused for its missing name.
            if (eq == std::string::npos || eq == 0) return error = "not a field (name=value): " + field, false;
            out.form.AddField(field.substr(0, eq), field.substr(eq + 1));
        }
    }
    return true;
}

// The code starts as a failure, so a post that ends without a callback exits with 1.
struct Outcome {
    bool finished = false;
    int code = 1;
};

// Frames until a callback ran or the post object went without one (a reply the post
// object drops); the request's own time limit ends it before the guard does.
void RunUntilHandled(Engine& engine, const Ref<GameObject>& post, const Outcome& outcome) {
    const NetModule* net = NetModule::Get();
    // Both of the request's limits plus five seconds, so a timeout normally reaches the failure
    // callback with its reason before this loop gives up.
    const float limit = net ? net->defaults.connectTimeoutSeconds + net->defaults.totalTimeoutSeconds + 5.0f : 45.0f;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(limit);
    engine.Frame();  // the post object starts and sends
    // Both tests are needed: a failed post's object stays in the scene, and a dropped reply
    // removes the object without setting finished.
    while (!outcome.finished && post && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine.Frame();
    }
}

}  // namespace

bool PostCommand::Requested(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--post") return true;
    return false;
}

int PostCommand::Run(int argc, const char* const* argv) {
    PostArguments args;
    std::string error;
    LaunchOptions options;
    if (!Split(argc, argv, args, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (auto bad = LaunchOptions::Parse(static_cast<int>(args.rest.size()), args.rest.data(), options, {}, {"dev"})) {
        std::fprintf(stderr, "%s\n%s", bad->c_str(), kUsage);
        return 2;
    }
    // Has to come before the first KelPostServer::debug(), which asks for the build kind once and
    // keeps the answer.
    if (options.extra.count("dev")) Application::SetDebugBuild(true);
    EngineOptions eo;
    eo.headless = true;
    eo.dataPath = options.dataDir;
    eo.assetsPath = options.assetsDir;
    // Must exist before the post, which needs a running scene for its object.
    Engine engine(eo);
    Outcome outcome;
    // The callbacks hold outcome by reference; the frames that run them are driven below, while it
    // is alive.
    KelPostServer::Post(
        args.url, std::move(args.form),
        [&](const nlohmann::json&, const WebRequest& request, const WWWFormWithChecksum&) {
            std::printf("%s\n", request.text().c_str());
            outcome = {true, 0};
        },
        [&](const WebRequest& request, const WWWFormWithChecksum&) {
            std::fprintf(stderr, "post failed (%s): %s\n", ToString(request.result()), request.error().c_str());
            outcome = {true, 1};
        });
    // The object is found by the name Post gave it, before the first frame can remove it. Only the
    // form was moved, so the address is still intact here.
    RunUntilHandled(engine, Ref<GameObject>(GameObject::Find("Post " + KelPostServer::LastPathPiece(args.url))),
                    outcome);
    if (!outcome.finished)
        std::fprintf(stderr, "post: no reply was handed on (the service answered \"error\": -1000, a reply that is "
                             "not JSON, or nothing in time; --dev logs the reply)\n");
    return outcome.code;
}

}  // namespace tb::game
