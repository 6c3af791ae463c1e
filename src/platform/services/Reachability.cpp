/*
 * Answers from one process-wide flag without probing a network; online always reads as local area,
 * never as carrier data.
 */
#include "platform/services/Reachability.h"

#include "platform/core/ProcessState.h"

namespace tb {
namespace {

bool gOffline = false;
TB_PROCESS_STATE(gOffline);

}  // namespace

NetworkReachability Reachability::internetReachability() {
    return gOffline ? NetworkReachability::NotReachable : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Reachability::SetOffline(bool offline) { gOffline = offline; }

}  // namespace tb
