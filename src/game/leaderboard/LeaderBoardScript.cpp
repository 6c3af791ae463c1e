#include "game/leaderboard/LeaderBoardScript.h"

#include <charconv>
#include <cmath>

#include "game/core/KelLerp.h"
#include "game/core/KelPlayerData.h"
#include "game/leaderboard/MyExtensions.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/services/Reachability.h"

namespace tb::game {
namespace {

// The shortest text that reads back as the same float ("2.5304267").
std::string FloatText(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::string("?");
}

// The count's curve: cubic in from the start, cubic out to the end, halves of the way
// each; rounded halves to the even neighbour.
int32_t Counted(int32_t from, int32_t to, float elapsed, float duration) {
    const float t = duration > 0.0f ? elapsed / (duration / 2.0f) : 2.0f;
    const float half = static_cast<float>(int64_t{to} - from) / 2.0f;
    const float share = t < 1.0f ? t * t * t : (t - 2.0f) * (t - 2.0f) * (t - 2.0f) + 2.0f;
    return static_cast<int32_t>(std::nearbyint(static_cast<float>(from) + half * share));
}

}  // namespace

void LeaderBoardScript::Reflect(TypeBuilder<LeaderBoardScript>& t) {
    t.Field("prefab", &LeaderBoardScript::prefab)
        .Field("myCell", &LeaderBoardScript::myCell)
        .Field("parent", &LeaderBoardScript::parent)
        .Field("container", &LeaderBoardScript::container)
        .Field("noConnection", &LeaderBoardScript::noConnection)
        .Field("starParty", &LeaderBoardScript::starParty)
        .Field("editButton", &LeaderBoardScript::editButton)
        .Field("cellAnim", &LeaderBoardScript::cellAnim)
        .Method("Stop", &LeaderBoardScript::Stop)
        .Method("Hide", &LeaderBoardScript::Hide);
}

void LeaderBoardScript::Show(int32_t from, int32_t to) {
    fromScore = from;
    toScore = to;
    if (container) container->SetActive(true);
    // An alert of an earlier count does not carry over to this one.
    if (editButton && editButton->gameObject()->activeInHierarchy()) editButton->Play("Idle");
    ResetCells();
    if (Reachability::internetReachability() == NetworkReachability::NotReachable) return ShowNothing();
    if (noConnection) noConnection->SetActive(false);
    if (myCell) myCell->gameObject()->SetActive(true);
    const LeaderboardDB::LeaderboardData data = LeaderboardDB::GetLeaderboard(from, to);
    const int32_t n = static_cast<int32_t>(data.playerList.size());
    // A board whose rows all stand above the player has no row for the old place.
    if (n == 0 || data.fromIndex < 0 || data.fromIndex >= n || data.toIndex < 0 || data.toIndex >= n)
        return ShowNothing();
    fromRank = data.playerList[data.fromIndex].place;
    toRank = data.playerList[data.toIndex].place;
    steps = fromRank - toRank;
    if (myCell) {
        myCell->setRanking(fromRank);
        if (myCell->scoreLabel) myCell->scoreLabel->text = MyExtensions::ToScore(fromScore);
    }
    if (parent) parent->setLocalPosition(Vector3::zero());
    if (!prefab || !parent) return;
    for (int32_t i = 0; i < n; ++i) {
        GameObject* row = Instantiate(prefab->gameObject(), parent.get());
        if (!row) return;
        row->SetActive(true);
        LeaderboardCell* cell = row->GetComponent<LeaderboardCell>();
        if (!cell) continue;
        cell->Init(n - i, data.playerList[i], this);
        list.emplace_back(cell);
    }
}

// Nothing to show: the notice in place of the column; a count still runs, with no
// places and no rows.
void LeaderBoardScript::ShowNothing() {
    steps = 0;
    fromRank = toRank = 0;
    if (noConnection) noConnection->SetActive(true);
    if (myCell) myCell->gameObject()->SetActive(false);
}

void LeaderBoardScript::ResetCells() {
    for (const Ref<LeaderboardCell>& cell : list)
        if (cell) Object::Destroy(cell->gameObject());
    list.clear();
}

void LeaderBoardScript::Count(std::function<void()> done) {
    doneAction = std::move(done);
    if (countCR) StopCoroutine(countCR);
    countCR = StartCoroutine(CountCR(), "CountCR");
}

void LeaderBoardScript::Stop() {
    if (countCR) StopCoroutine(countCR);
    countCR = {};
    if (parent) parent->setLocalPosition(EndPosition());
}

void LeaderBoardScript::Hide() {
    if (editButton && editButton->gameObject()->activeInHierarchy()) editButton->Play("Idle");
    ResetCells();
    if (container) container->SetActive(false);
    if (countCR) StopCoroutine(countCR);
    countCR = {};
}

Vector3 LeaderBoardScript::EndPosition() const {
    return {0.0f, -LeaderboardCell::kRowHeight * static_cast<float>(steps), 0.0f};
}

float LeaderBoardScript::CountDuration(int32_t places, int64_t points) {
    const float byPlaces = std::log(static_cast<float>(places) + 1.0f);
    const float byPoints = 0.7f * (std::log(static_cast<float>(std::max<int64_t>(points, 0)) + 1.0f) - 1.0f);
    return Mathf::Min(Mathf::Max(byPlaces, byPoints), kMaxDuration);
}

Routine LeaderBoardScript::CountCR() {
    const float duration = CountDuration(steps, int64_t{toScore} - fromScore);
    Debug::Log("dur:" + FloatText(duration));
    float elapsed = 0.0f;
    const Vector3 start = Vector3::zero(), end = EndPosition();
    co_await WaitForSeconds{0.05f};
    while (elapsed < duration) {
        if (parent) parent->setLocalPosition(KelLerp::EaseInOutCubic(start, end, elapsed, duration));
        co_await EndOfFrame{};
        // Unscaled: the count runs at real speed while the game is slowed or paused.
        elapsed = Mathf::Min(elapsed + Time::unscaledDeltaTime(), duration);
        ShowCount(elapsed, duration);
    }
    if (parent) parent->setLocalPosition(end);
    // A count too short to run a frame (a point or two, no place) still ends on the new
    // score and rank.
    ShowCount(duration, duration);
    if (cellAnim) cellAnim->Play("Bounce");
    if (starParty && fromRank != toRank) starParty->Show();
    co_await WaitForSeconds{0.1f};
    if (PlayerPrefs::GetString("username").empty() && KelPlayerData::score > 10 && editButton)
        editButton->Play("Alert");
    co_await WaitForSeconds{1.0f};
    countCR = {};
    if (doneAction) doneAction();
}

void LeaderBoardScript::ShowCount(float elapsed, float duration) {
    if (!myCell || !myCell->gameObject()->activeSelf()) return;
    if (myCell->scoreLabel) myCell->scoreLabel->text = MyExtensions::ToScore(Counted(fromScore, toScore, elapsed, duration));
    myCell->setRanking(Counted(fromRank, toRank, elapsed, duration));
}

TB_REGISTER_COMPONENT(LeaderBoardScript);

}  // namespace tb::game
