#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/effects/StarParty.h"
#include "game/leaderboard/LeaderboardCell.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb::game {

// The leaderboard view: a column of rows cut from the database around the player, and
// the player's own row climbing from its old place to its new one. The column scrolls
// down under the player's row while the player's score and rank count up; at the end
// the row bounces, stars fly when the rank changed, and the edit button asks for a name
// when the player has points but none stored.
class LeaderBoardScript : public Component {
public:
    // An inactive row inside the view, copied once per row.
    Ref<LeaderboardCell> prefab;
    // The player's own row: it stands in the gap of the column and does not scroll.
    Ref<LeaderboardCell> myCell;
    // The rows made by the last Show.
    std::vector<Ref<LeaderboardCell>> list;
    // The scrolling column that holds the rows.
    Ref<Transform> parent;
    Ref<GameObject> container;
    // Shown instead of the column when there is nothing to show.
    Ref<GameObject> noConnection;
    Ref<StarParty> starParty;
    // "Alert" and "Idle".
    Ref<Animator> editButton;
    // "Bounce".
    Ref<Animator> cellAnim;
    std::function<void()> doneAction;
    // Places gained.
    int32_t steps = 0;
    int32_t fromScore = 0, toScore = 0;
    int32_t fromRank = 0, toRank = 0;
    Coroutine countCR;

    // Builds the column for a change of the player's score from `from` to `to`.
    void Show(int32_t from, int32_t to);
    // Runs the count; `done` is called a second after it ends.
    void Count(std::function<void()> done);
    // Cuts the count short with the column at its end; the labels stay where they are.
    void Stop();
    void Hide();

    // The count's length: more places and more points count longer, never above 9 s.
    static float CountDuration(int32_t steps, int64_t points);

    static void Reflect(TypeBuilder<LeaderBoardScript>& t);

private:
    static constexpr float kMaxDuration = 9.0f;

    Routine CountCR();
    void ShowNothing();
    void ResetCells();
    void ShowCount(float elapsed, float duration);
    Vector3 EndPosition() const;
};

}  // namespace tb::game
