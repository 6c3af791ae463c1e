#include "platform/services/Reachability.h"

namespace tb {
namespace {

bool gOffline = false;

}  // namespace

NetworkReachability Reachability::internetReachability() {
    return gOffline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Reachability::SetOffline(bool offline) { gOffline = offline; }

}  // namespace tb
