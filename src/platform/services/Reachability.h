#pragma once

namespace tb {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Whether the device can reach the internet. This machine has no connection manager to
// ask, so the answer is ours: reachable unless the game was started with --offline
// (tests switch it the same way). Set again by every start of the standard modules.
class Reachability {
public:
    static NetworkReachability internetReachability();
    static void SetOffline(bool offline);
};

}  // namespace tb
