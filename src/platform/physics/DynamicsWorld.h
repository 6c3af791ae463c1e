#pragma once
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace tb {

// Bullet's dynamics world, keeping the memory of its list of predictive contacts (the
// sweep of a fast body) from step to step: Bullet's own empties it with clear(), which
// frees it, so that every step in which a fast body nears a wall allocated again.
class DynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
};

}  // namespace tb
