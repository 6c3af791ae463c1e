#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsModule.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineFixture.h"

namespace tb::test {

// Records the physics callbacks its object receives, as "enter Other", "exit Other",
// "collide Other", and keeps the last collision's details.
class PhysicsRecorder : public Component {
public:
    void OnTriggerEnter(Collider* other) override { events.push_back("enter " + other->gameObject()->name()); }
    void OnTriggerExit(Collider* other) override { events.push_back("exit " + other->gameObject()->name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("collide " + c.gameObject->name());
        last = c;
        lastContacts.assign(c.contacts.begin(), c.contacts.end());
        last.contacts = lastContacts;
        if (onCollision) onCollision(c);
    }
    int Count(const std::string& event) const {
        int n = 0;
        for (const std::string& e : events) n += e == event;
        return n;
    }

    std::vector<std::string> events;
    Collision last;
    std::vector<ContactPoint> lastContacts;
    std::function<void(const Collision&)> onCollision;
};

// A headless engine with physics, stepped one fixed step per frame, and small scene
// builders.
class PhysicsTest : public EngineFixture {
protected:
    // As the application does at start-up: the layer names come with the module.
    void SetUp() override {
        EngineFixture::SetUp();
        PhysicsModule::AddTo(*engine);
    }

    // One fixed step per frame: frames of exactly the fixed time.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine->Frame(Time::fixedDeltaTime());
    }

    GameObject* StaticBox(const std::string& name, Vector3 position, Vector3 size, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(position);
        go->AddComponent<BoxCollider>()->setSize(size);
        return go;
    }

    // A sphere with a rigid body (gravity off unless asked), or a static one.
    Rigidbody* Ball(const std::string& name, Vector3 position, float radius, bool gravity = false, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(position);
        go->AddComponent<SphereCollider>()->setRadius(radius);
        Rigidbody* body = go->AddComponent<Rigidbody>();
        body->useGravity = gravity;
        return body;
    }

    static PhysicsRecorder* Record(GameObject* go) { return go->AddComponent<PhysicsRecorder>(); }
    static PhysicsRecorder* Record(Component* c) { return Record(c->gameObject()); }
};

}  // namespace tb::test
