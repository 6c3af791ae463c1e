// The earlier climber's board played through to the nest by scripted touches, as a
// finger would play it, with pictures of the aim, the ball in flight, a rating and the
// win in the build folder's pictures.
#include <gtest/gtest.h>

#include "support/Pictures.h"

#include "game/climber/ClimbBoard.h"
#include "game/climber/Player.h"
#include "game/core/GameFlow.h"
#include "game/input/KelJoystick.h"
#include "game/ui/CoinLabelScript.h"
#include "game/ui/CollectedCoinLabelScript.h"
#include "game/ui/MainScreen.h"
#include "game/ui/TutorialHandScript.h"
#include "platform/anim/Animator.h"
#include "platform/core/Input.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Camera.h"
#include "platform/render/Rect.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"

namespace tb::game {
namespace {

class EarlierClimberScene : public test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        ASSERT_TRUE(engine->LoadSceneFile("Scenes/EarlierClimber")) << log.lines().back().text;
        engine->RunFrames(2);
        bird = Player::instance.peek();
        board = GameObject::Find("Board") ? GameObject::Find("Board")->GetComponent<ClimbBoard>() : nullptr;
        ASSERT_NE(bird, nullptr);
        ASSERT_NE(board, nullptr);
        ASSERT_TRUE(KelJoystick::instance.peek());
        radius = KelJoystick::instance.peek()->maxRadius;
    }

    void Pointer(PointerPhase phase, Vector2 p) {
        engine->scriptedInput().PointerAt(Time::frameCount() + 1, phase, p);
        engine->Frame();
    }
    // Presses, pulls `pull` radii along `drag` in five moves, and leaves the finger there.
    void Pull(Vector2 drag, float pull) {
        Pointer(PointerPhase::Down, kPress);
        for (int i = 1; i <= 5; ++i) Pointer(PointerPhase::Move, finger = kPress + drag * (radius * pull * i / 5.0f));
    }
    void Let() { Pointer(PointerPhase::Up, finger); }
    void Tap() {
        Pointer(PointerPhase::Down, kPress);
        Pointer(PointerPhase::Up, kPress);
    }

    Transform* Panel(const char* name) { return GameObject::Find(std::string("Board/") + name)->transform(); }
    // In front of the panel, far enough inside it for the poke to land.
    bool InFront(Transform* panel) const {
        const Vector3 p = bird->transform()->position(), c = panel->position(), s = panel->localScale();
        return Mathf::Abs(p.x - c.x) < s.x / 2 - 0.3f && Mathf::Abs(p.y - c.y) < s.y / 2 - 0.3f;
    }

    // A full pull straight up, then the cling on the panel.
    bool HopTo(const char* name) {
        Pull({0, -1}, 2.0f);
        Let();
        return ClingTo(name);
    }
    // A tap once the flying bird is in front of the panel at or past its middle, or
    // falling. False when it never came or did not cling.
    bool ClingTo(const char* name) {
        Transform* panel = Panel(name);
        for (int frame = 0; frame < 180; ++frame) {
            const bool falling = bird->rigidbody->velocity.y <= 0.0f;
            if (InFront(panel) && (falling || bird->transform()->position().y >= panel->position().y)) {
                Tap();
                engine->RunFrames(10);
                return bird->_state() == Player::State::Climbing;
            }
            engine->Frame();
        }
        return false;
    }

    Bitmap Picture(const std::string& name) { return test::CaptureFrame(*engine, data.path(), name); }

    // What the frame draws of the beak material on the bird: the beaks (a slot with a
    // submesh of its own) and the slots that paint another part over in it again (a slot
    // past the mesh's submeshes redraws the last one).
    struct BeakDraws {
        int beaks = 0, repaints = 0;
    };
    BeakDraws Beaks() const {
        BeakDraws out;
        std::vector<MeshRenderer*> renderers;
        bird->gameObject()->GetComponentsInChildren(renderers);
        for (MeshRenderer* r : renderers) {
            const MeshFilter* filter = r->GetComponent<MeshFilter>();
            const Mesh* mesh = filter ? filter->sharedMesh() : nullptr;
            if (!r->enabled() || !mesh) continue;
            for (size_t slot = 0; slot < r->sharedMaterials.size(); ++slot)
                if (r->sharedMaterials[slot] && r->sharedMaterials[slot] == bird->beakMaterial)
                    ++(int(slot) < mesh->subMeshCount() ? out.beaks : out.repaints);
        }
        return out;
    }

    // Any acorn counter on screen: the tower game's HUD labels of this level's and the banked acorns.
    static bool AcornsShown() {
        GameObject* canvas = GameObject::Find("Canvas");
        if (!canvas) return false;
        std::vector<CoinLabelScript*> banked;
        std::vector<CollectedCoinLabelScript*> collected;
        canvas->GetComponentsInChildren(banked);
        canvas->GetComponentsInChildren(collected);
        return !banked.empty() || !collected.empty();
    }

    const Vector2 kPress{270, 300};
    Player* bird = nullptr;
    ClimbBoard* board = nullptr;
    float radius = 0;
    Vector2 finger{};
};

// On a small phone and on a tall one, each with its own pictures.
class EarlierClimberOnAPhone : public EarlierClimberScene, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        Screen::SetSize(GetParam().first, GetParam().second);
        EarlierClimberScene::SetUp();
    }
    // The small phone's pictures keep their plain names.
    Bitmap Picture(const std::string& name) {
        const bool small = GetParam().first == 540;
        return EarlierClimberScene::Picture(
            small ? name : name + "_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second));
    }
};

TEST_P(EarlierClimberOnAPhone, APullDownAimsUpAndTheCameraLooksAhead) {
    const float rest = GameObject::Find("CameraRig")->transform()->position().y;
    Pull({0, -1}, 0.6f);
    engine->RunFrames(20);
    EXPECT_NEAR(bird->aimingDirection().y, 0.6f, 0.05f);
    EXPECT_GT(GameObject::Find("CameraRig")->transform()->position().y, rest + 1.0f) << "the rig follows the marker up";
    Picture("earlier_climber_aiming");
}

// The screen rectangle (pixels) a world box covers in the main camera's picture.
Rect OnScreen(const Bounds& b) {
    const Camera* camera = Camera::main();
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner{i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                             i & 4 ? b.max().z : b.min().z};
        const Vector3 p = camera->WorldToScreenPoint(corner);
        lo = {Mathf::Min(lo.x, p.x), Mathf::Min(lo.y, p.y)};
        hi = {Mathf::Max(hi.x, p.x), Mathf::Max(hi.y, p.y)};
    }
    return Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
}

bool Inside(const Rect& r, float width, float height) {
    return r.xMin() >= 0 && r.yMin() >= 0 && r.xMax() <= width && r.yMax() <= height;
}

// The bird is large enough to read on a phone, the face it hops to next is in view, and a
// full pull held (the camera runs ahead) keeps the bird and the pull's grip on screen.
TEST_P(EarlierClimberOnAPhone, TheBirdReadsClearlyAndTheNextFaceAndThePullStayInView) {
    const float width = float(GetParam().first), height = float(GetParam().second);
    MeshRenderer* body = bird->skinnedMeshRenderer.get();
    ASSERT_TRUE(body && Camera::main());
    engine->RunFrames(30);
    const Rect birdRect = OnScreen(body->bounds());
    EXPECT_GE(birdRect.height, 0.1f * width) << "the bird's body is a speck: " << birdRect.height << " px";
    const Rect ledge = OnScreen(GameObject::Find("Board/Ledge")->GetComponent<MeshRenderer>()->bounds());
    EXPECT_TRUE(Inside(ledge, width, height)) << "the next face is out of view";

    Pull({0, -1}, 1.0f);
    engine->RunFrames(90);
    GameObject* grip = GameObject::Find("PullBand/Grip");
    ASSERT_NE(grip, nullptr);
    EXPECT_TRUE(grip->activeInHierarchy()) << "the pull is not shown";
    EXPECT_TRUE(Inside(OnScreen(body->bounds()), width, height)) << "the camera ran ahead of the bird";
    EXPECT_TRUE(Inside(OnScreen(grip->GetComponent<MeshRenderer>()->bounds()), width, height));
    Picture("earlier_climber_full_pull");
    Let();
    engine->Frame();
    EXPECT_FALSE(grip->activeInHierarchy()) << "the band stays after the release";
}

TEST_P(EarlierClimberOnAPhone, AFullClimbWinsWithARatingOnTheWay) {
    ASSERT_TRUE(HopTo("Ledge"));
    // The mover shuttles across: go when it is about to pass over the bird.
    Transform* mover = Panel("Mover");
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600; ++i, engine->Frame())
            if (Mathf::Abs(mover->position().x - bird->transform()->position().x) < 0.4f) return true;
        return false;
    }());
    ASSERT_TRUE(HopTo("Mover"));
    const float x = bird->transform()->position().x;
    engine->RunFrames(30);
    EXPECT_NE(bird->transform()->position().x, x) << "riding the mover";
    // Back over the middle, then on to the ring.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 600; ++i, engine->Frame())
            if (Mathf::Abs(bird->transform()->position().x) < 0.2f) return true;
        return false;
    }());
    Picture("earlier_climber_mover");
    ASSERT_TRUE(HopTo("Ring Plate"));
    GameObject* rating = GameObject::Find("TargetHitIndicator");
    EXPECT_NE(rating, nullptr) << "the ring was poked and rated";
    Picture("earlier_climber_rating");
    ASSERT_TRUE(HopTo("Goal Plate"));
    engine->RunFrames(5);
    EXPECT_TRUE(board->won());
    ASSERT_EQ(GameFlow::current()->state, GameState::levelCompleted);
    EXPECT_EQ(PlayerPrefs::GetInt("climber_level", 0), 2) << "the climber counts its own rounds";
    EXPECT_EQ(PlayerPrefs::GetInt("level", 1), 1) << "and leaves the tower game's level alone";
    engine->RunFrames(90);
    EXPECT_EQ(
        GameObject::Find("Canvas/LevelCompletedScreen/Content/SafeArea/Panel/Message")->GetComponent<Text>()->text,
        "You reached the nest!");
    Picture("earlier_climber_win");

    // Tapping the card goes back to the climber's menu, on a fresh board.
    Tap();
    engine->RunFrames(3);
    ASSERT_TRUE(GameFlow::present());
    EXPECT_EQ(GameFlow::current()->state, GameState::mainMenu);
    ASSERT_NE(Player::instance.peek(), nullptr);
    EXPECT_LT(Player::instance.peek()->transform()->position().y, 2.0f) << "the bird is back at the start";
    EXPECT_TRUE(MainScreen::view->active);
}

INSTANTIATE_TEST_SUITE_P(Phones, EarlierClimberOnAPhone, ::testing::Values(std::pair{540, 960}, std::pair{1080, 2340}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

// "Tap to play" is a tap: it starts the round and leaves the bird on its face (a release
// with no aim would let go of it and drop the bird off the board at once). A pull begun
// on the menu flings as ever: the full climb starts with one.
// The board has no acorns: neither the menu nor play counts them.
TEST_F(EarlierClimberScene, NoAcornCountShowsOnTheMenuOrInPlay) {
    engine->RunFrames(90);
    EXPECT_FALSE(AcornsShown()) << "on the menu";
    Tap();
    engine->RunFrames(30);
    ASSERT_EQ(GameFlow::current()->state, GameState::game);
    EXPECT_FALSE(AcornsShown()) << "in play";
}

// A strong fling plays the spring of the shoot clip, whose release frame rolls the bird
// up into the ball (wings, tail and tuft go with the body), and the ball turns as it
// flies; the cling unrolls it and shows the bird again.
TEST_F(EarlierClimberScene, AStrongFlingRollsIntoATurningBallAndTheClingShowsTheBirdAgain) {
    GameObject* ball = bird->rotationPivot.get();
    MeshRenderer* body = bird->skinnedMeshRenderer.get();
    GameObject* wing = GameObject::Find("Bird/Model/Features/WingR");
    ASSERT_TRUE(ball && body && wing && bird->animator);
    EXPECT_FALSE(ball->activeInHierarchy());
    ASSERT_NE(bird->beakMaterial, nullptr);
    EXPECT_EQ(Beaks().beaks, 1) << "the clinging bird shows its beak";
    EXPECT_EQ(Beaks().repaints, 0) << "the beak's slot paints the body over";
    Pull({0, -1}, 2.0f);
    engine->RunFrames(15);
    EXPECT_TRUE(bird->animator->GetCurrentAnimatorStateInfo().IsName("AimHigh")) << "a full pull draws it back";
    Let();
    ASSERT_EQ(bird->_state(), Player::State::Jumping);
    engine->Frame();
    EXPECT_FALSE(ball->activeInHierarchy()) << "rolled up before the spring's release frame";
    ASSERT_TRUE(engine->RunUntil([&] { return ball->activeInHierarchy(); }, 20)) << "the release frame never came";
    engine->Frame();
    EXPECT_FALSE(body->enabled());
    EXPECT_FALSE(wing->activeInHierarchy()) << "a wing sticks out of the ball";
    EXPECT_EQ(Beaks().beaks + Beaks().repaints, 0) << "the beak sticks out of the ball";
    const Quaternion before = ball->transform()->localRotation();
    engine->RunFrames(5);
    EXPECT_GT(Quaternion::Angle(before, ball->transform()->localRotation()), 10.0f) << "the ball rolls as it flies";
    Picture("earlier_climber_in_flight");

    ASSERT_TRUE(ClingTo("Ledge"));
    Picture("earlier_climber_landing");
    EXPECT_FALSE(ball->activeInHierarchy());
    EXPECT_TRUE(body->enabled());
    EXPECT_TRUE(wing->activeInHierarchy());
    EXPECT_EQ(Beaks().beaks, 1) << "the beak is back with the bird";
    EXPECT_EQ(Beaks().repaints, 0);
    EXPECT_LT(Quaternion::Angle(ball->transform()->localRotation(), Quaternion::identity()), 0.5f)
        << "the pivot is turned back for the next roll";
    EXPECT_TRUE(bird->animator->GetCurrentAnimatorStateInfo().IsName("Mount"));
}

// Only a fling stronger than 4 rolls the bird up (this bird's force is 16 at a full
// pull); a weaker one flies as the bird, on the same look as it clings with.
TEST_F(EarlierClimberScene, OnlyAFlingStrongerThanFourRollsTheBirdUp) {
    const struct Case {
        float pull;
        bool rolls;
    } cases[] = {{0.2f, false}, {0.3f, true}, {1.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("pull " + std::to_string(c.pull));
        ASSERT_TRUE(engine->LoadSceneFile("Scenes/EarlierClimber"));
        engine->RunFrames(2);
        bird = Player::instance.peek();
        ASSERT_TRUE(bird->animator);
        GameObject* ball = bird->rotationPivot.get();
        MeshRenderer* body = bird->skinnedMeshRenderer.get();
        Pull({0, -1}, c.pull);
        Let();
        ASSERT_EQ(bird->_state(), Player::State::Jumping);
        bool rolled = false, bodyHidden = false, shot = false;
        for (int frame = 0; frame < 40; ++frame, engine->Frame()) {
            rolled |= ball->activeInHierarchy();
            bodyHidden |= !body->enabled();
            shot |= bird->animator->GetCurrentAnimatorStateInfo().IsName("Shoot");
        }
        EXPECT_EQ(rolled, c.rolls);
        EXPECT_EQ(bodyHidden, c.rolls);
        EXPECT_EQ(shot, c.rolls);
    }
}

TEST_F(EarlierClimberScene, TappingToPlayLeavesTheBirdOnItsFace) {
    const Vector3 start = bird->transform()->position();
    Tap();
    engine->RunFrames(60);
    EXPECT_EQ(GameFlow::current()->state, GameState::game);
    EXPECT_EQ(bird->_state(), Player::State::Climbing);
    EXPECT_NEAR(Vector3::Distance(bird->transform()->position(), start), 0.0f, 0.01f);
    Tap();
    EXPECT_EQ(bird->_state(), Player::State::Jumping) << "a tap in play lets go, as the release with no aim does";
}

// A new player is shown the pull after "tap to play"; the first drag of their own ends
// the demonstration. Once the nest was reached, rounds start without it.
TEST_F(EarlierClimberScene, UntilTheFirstClimbTheHandShowsThePull) {
    Tap();
    engine->RunFrames(100);  // the hand waits a second, presses, then pulls
    ASSERT_TRUE(TutorialHandScript::instance.present());
    EXPECT_TRUE(TutorialHandScript::tutorialOn);
    Picture("earlier_climber_first_round");
    Pull({0, -1}, 0.5f);
    EXPECT_FALSE(TutorialHandScript::tutorialOn) << "the player's own pull ends it";
    Let();

    PlayerPrefs::SetInt("climber_level", 2);
    ASSERT_TRUE(engine->LoadSceneFile("Scenes/EarlierClimber"));
    engine->RunFrames(2);
    Tap();
    engine->RunFrames(10);
    EXPECT_FALSE(TutorialHandScript::tutorialOn);
}

TEST_F(EarlierClimberScene, AFallEndsTheRoundAndRetryPlaysAFreshBoardAtOnce) {
    const Vector3 start = bird->transform()->position();
    Pull({0, 1}, 0.4f);  // aims down, off the start panel
    Let();
    ASSERT_TRUE(engine->RunUntil([&] { return GameFlow::current()->state == GameState::gameover; }, 600));
    EXPECT_TRUE(board->fell());
    engine->RunFrames(90);
    Tap();  // the card's "tap to try again"
    engine->RunFrames(3);
    ASSERT_TRUE(GameFlow::present());
    EXPECT_EQ(GameFlow::current()->state, GameState::game) << "a retry plays at once";
    ASSERT_NE(Player::instance.peek(), nullptr);
    EXPECT_EQ(Player::instance.peek()->_state(), Player::State::Climbing);
    EXPECT_NEAR(Vector3::Distance(Player::instance.peek()->transform()->position(), start), 0.0f, 0.01f);
    EXPECT_FALSE(MainScreen::view->active);
}

}  // namespace
}  // namespace tb::game
