#pragma once
#include "platform/core/Component.h"

namespace tb {

// Gives the publisher SDK its per-frame turn: lives on an object of its own in the
// running scene from Initialize until every ready listener has been called, then
// removes itself. Created only by PublisherSdk.
class PublisherSdkPump : public Component {
public:
    void Update() override;
};

}  // namespace tb
