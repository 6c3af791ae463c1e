#pragma once
#include <string>

#include "game/net/KelPostObject.h"
#include "game/net/PostSecret.h"
#include "game/net/WWWFormWithChecksum.h"

namespace tb::game {

// Sends checksummed forms to the game's web service. Each post lives in a scene object
// of its own ("Post " + the last piece of the address) whose KelPostObject runs it
// across frames, so the game never waits for the network; the reply or the failure goes
// to the callbacks, on the main thread, at most one of them per post.
class KelPostServer {
public:
    // Both start the post and return at once; it goes out in the next frame.
    static void Post(const std::string& url, WWWFormWithChecksum form);
    static void Post(const std::string& url, WWWFormWithChecksum form, KelPostObject::SuccessCallback SuccessAction,
                     KelPostObject::FailCallback FailAction);

    // The shared secret (see PostSecret), read when the class is first used.
    static const PostSecret& secret();
    // Logs each post and its reply: on in development builds, off in release builds;
    // read when the class is first used.
    static bool debug();
    static void SetDebug(bool on);
    // Reads both settings again at their next use (tests; a changed setting).
    static void ResetSettings();

    // The text after the last "/" of an address (empty when it ends in one).
    static std::string LastPathPiece(const std::string& url);
};

}  // namespace tb::game
