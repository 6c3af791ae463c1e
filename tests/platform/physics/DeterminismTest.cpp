/*
 * Runs one scripted scene for 300 frames and reduces the final state of its bodies to a hash,
 * which must come out the same three times: twice in this process and once in a child process. The
 * child is this same program, filtered to this same test. An environment variable tells it to
 * write its hash to a file and stop, and the parent reads that file and compares.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/CapsuleCollider.h"

extern char** environ;

namespace tb {
namespace {

// Set only in the child's environment. Its presence ends the test after one run, which also keeps
// the child from starting a child of its own.
constexpr const char* kHashFileVariable = "TB_PHYSICS_HASH_FILE";

// Speeds up whatever enters it, from inside a trigger callback.
class Booster : public Component {
public:
    void OnTriggerEnter(Collider* other) override {
        // A velocity of {2, 0, 0} becomes {3, 2, 0}. Colliders without a body are left alone.
        if (Rigidbody* b = other->attachedRigidbody()) b->velocity = b->velocity * 1.5f + Vector3(0, 2, 0);
    }
};

// Destroys the first thing that hits it, from inside a contact callback.
class Fragile : public Component {
public:
    void OnCollisionEnter(const Collision&) override { Object::Destroy(gameObject()); }
};

// Folds the bytes into h one by one, so their order matters. Passing the result back in as h
// chains several values into one hash; the multiplication wraps, as unsigned arithmetic may.
uint64_t Mix(uint64_t h, const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

class Determinism : public test::PhysicsTest {
protected:
    // A small tower level: a floor, walls, triggers, a moving kinematic crusher, and
    // bodies of every shape flung about, with callbacks that change the run.
    void BuildScene() {
        StaticBox("Floor", {0, -0.5f, 0}, {30, 1, 30});
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 90.0f;
            // The offset and the wall turn by the same angle, so each wall keeps its thin side
            // towards the centre: at 90 degrees {0, 3, 4} becomes {4, 3, 0}.
            GameObject* wall = StaticBox("Wall" + std::to_string(i), Quaternion::Euler(0, a, 0) * Vector3(0, 3, 4), {8, 6, 0.5f});
            wall->transform()->setRotation(Quaternion::Euler(0, a, 0));
        }
        for (int i = 0; i < 3; ++i) {
            GameObject* t = StaticBox("Booster" + std::to_string(i), {-3.0f + 3.0f * static_cast<float>(i), 1, -2}, {1.5f, 2, 1.5f});
            t->GetComponent<BoxCollider>()->setIsTrigger(true);
            t->AddComponent<Booster>();
        }
        StaticBox("Fragile", {2, 0.25f, 2}, {1, 0.5f, 1})->AddComponent<Fragile>();
        crusher = Ball("Crusher", {-5, 1, 0}, 0.75f);
        crusher->isKinematic = true;
        for (int i = 0; i < 18; ++i) {
            // Three layers of six: i = 7 is in column 1 of layer 1, at x = -1.5, y = 3.3 and z =
            // -0.7.
            const Vector3 p{-2.5f + static_cast<float>(i % 6), 2.0f + static_cast<float>(i / 6) * 1.3f, -1.0f + 0.3f * static_cast<float>(i % 3)};
            Rigidbody* b = nullptr;
            // Balls, boxes and capsules take turns, six of each.
            if (i % 3 == 0) {
                b = Ball("Ball" + std::to_string(i), p, 0.3f, true);
            } else {
                GameObject* go = GameObject::Create("Body" + std::to_string(i));
                go->transform()->SetPositionAndRotation(p, Quaternion::Euler(10.0f * static_cast<float>(i), 0, 5));
                if (i % 3 == 1) go->AddComponent<BoxCollider>()->setSize({0.6f, 0.4f, 0.5f});
                else go->AddComponent<CapsuleCollider>()->setRadius(0.2f);
                b = go->AddComponent<Rigidbody>();
                b->mass = 0.5f + 0.1f * static_cast<float>(i);
            }
            b->drag = 0.1f * static_cast<float>(i % 4);
            b->velocity = {static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i % 4) - 1.5f};
            b->collisionDetectionMode = i % 2 ? CollisionDetectionMode::Continuous : CollisionDetectionMode::Discrete;
            bodies.push_back(b);
        }
    }

    // Depends on the frame number and nothing else, so every run gets the same input. The crusher
    // goes from x = -5 to 4.95 in 200 frames and is then sent back to the start.
    void Script(int frame) {
        crusher->MovePosition({-5.0f + 0.05f * static_cast<float>(frame % 200), 1, 0});
        if (frame == 30) bodies[4]->AddForce({0, 8, 3}, ForceMode::Impulse);
        if (frame == 60)
            for (Rigidbody* b : bodies) b->AddExplosionForce(40.0f, {0, 0, 0}, 6.0f, 1.0f, ForceMode::Impulse);
        if (frame == 90) bodies[7]->AddRelativeTorque({1, 2, 0}, ForceMode::Impulse);
        if (frame > 100 && frame < 140) bodies[1]->AddForce({0, 20, 0});
    }

    uint64_t Run() {
        // These pointers belong to the previous run's scene, which the reset clears away.
        bodies.clear();
        engine->ResetScene();
        BuildScene();
        for (int frame = 0; frame < 300; ++frame) {
            Script(frame);
            engine->Frame();
        }
        uint64_t h = 1469598103934665603ull;
        // Raw bytes are hashed, so a difference in the last bit of one float changes the result.
        // The pointers are still good here: the only object the script destroys is the fragile
        // box, which is not in the list.
        for (Rigidbody* b : bodies) {
            const Vector3 p = b->position(), v = b->velocity, w = b->angularVelocity;
            const Quaternion q = b->rotation();
            h = Mix(h, &p, sizeof p);
            h = Mix(h, &q, sizeof q);
            h = Mix(h, &v, sizeof v);
            h = Mix(h, &w, sizeof w);
        }
        return h;
    }

    // Runs this test alone in a fresh process of this program, which writes its hash.
    uint64_t RunInAnotherProcess() {
        const std::string file = (data.path() / "hash.txt").string();
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.push_back(std::string(kHashFileVariable) + "=" + file);
        std::vector<char*> envp;
        // Pointers are taken only once env is complete, since adding a string could move the
        // others. posix_spawn expects a null pointer at the end.
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string exe = "/proc/self/exe";
        std::string filter = std::string("--gtest_filter=") + self->test_suite_name() + "." + self->name();
        char* argv[] = {exe.data(), filter.data(), nullptr};
        pid_t pid = 0;
        // If the child cannot be started the result is 0, as it is when the file holds no number,
        // and the caller's comparison shows it.
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return 0;
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process failed";
        std::ifstream in(file);
        uint64_t h = 0;
        in >> h;
        return h;
    }

    Rigidbody* crusher = nullptr;
    std::vector<Rigidbody*> bodies;
};

TEST_F(Determinism, TheSameScriptedSceneGivesBitIdenticalStatesTwiceAndInAnotherProcess) {
    const uint64_t first = Run();
    if (const char* out = std::getenv(kHashFileVariable)) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // the process exits.
        std::ofstream(out) << first;
        return;
    }
    // The run did something: bodies moved, the fragile box went.
    EXPECT_EQ(GameObject::Find("Fragile"), nullptr);
    // Run resets the scene itself, so nothing of the first run should carry over into this one.
    EXPECT_EQ(Run(), first) << "a second run in the same process";
    EXPECT_EQ(RunInAnotherProcess(), first) << "a run in a fresh process";
}

}  // namespace
}  // namespace tb
