/*
 * Polls first and checks for pending work afterwards, so a listener added during the poll keeps
 * the pump for another frame.
 */
#include "platform/services/PublisherSdkPump.h"

#include "platform/core/GameObject.h"
#include "platform/services/PublisherSdk.h"

namespace tb {

void PublisherSdkPump::Update() {
    PublisherSdk& sdk = PublisherSdk::Api();
    sdk.Poll();
    if (!sdk.hasPendingWork()) Destroy(gameObject());
}

}  // namespace tb
