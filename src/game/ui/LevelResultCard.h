#pragma once
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"

namespace tb {
class Image;
class Sprite;
class Text;
}  // namespace tb

namespace tb::game {

// The level-completed card's stars and acorn count, filled in each time the card is
// shown (its object is enabled with the screen): one star for reaching the goal, one for
// at least half of the level's acorns, one for all of them.
class LevelResultCard : public Component {
public:
    Ref<Image> star1;
    Ref<Image> star2;
    Ref<Image> star3;
    Ref<Text> acorns;
    // Cheers by the stars earned: one, two, three.
    Ref<Text> heading;
    std::string cheer1 = "Nice!";
    std::string cheer2 = "Great!";
    std::string cheer3 = "Awesome!";
    // The count line: "{0}" is what was collected, "{1}" what the level held. Each way
    // to play words its own (the arena's coins); a level that held nothing says
    // `noCoinsText`.
    std::string coinsFormat = "{0} of {1} acorns";
    std::string noCoinsText = "The baby bird is safe!";
    // Where every coin is won by winning (the arena), the stars count the hearts kept
    // instead: all of them three, at least half two.
    bool starsForHearts = false;
    Sprite* earnedSprite = nullptr;
    Sprite* missedSprite = nullptr;

    // 1 to 3; a level without acorns earns all three.
    static int StarsFor(int collected, int total);
    // 1 to 3 by the lives left of `most`.
    static int StarsForLives(float lives, float most);
    // The acorns the level held: those taken plus those still in it.
    static int LevelAcorns(int collected);
    // `format` with "{0}" and "{1}" replaced by the counts.
    static std::string CountText(std::string format, int collected, int total);

    void OnEnable() override;

    static void Reflect(TypeBuilder<LevelResultCard>& t);

private:
    void ShowStar(Image* star, bool earned) const;
};

}  // namespace tb::game
