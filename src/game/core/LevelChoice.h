#pragma once
#include <cstdint>

namespace tb::game {

// Which entry of the level list a level number builds. Arithmetic on the list alone, so
// the level manager, the bot, autoplay and a designer's tools all ask the same question
// without a game running: the first levels play in list order; past the end of the list a
// level draws from the entries at or after `lastTutorialIndex`, reproducibly from its
// number, avoiding what the next three level numbers draw first. A list of three or
// fewer entries wraps round instead.
//
// It draws from a sequence of its own, so asking never disturbs the game's generator;
// `generatorState` is where the choice leaves that sequence, which the level manager
// hands on to play (play has always drawn on from where the level's choice stopped).
class LevelChoice {
public:
    struct Choice {
        int index = -1;  // -1 for an empty list
        uint32_t generatorState = 1;
    };

    static Choice Choose(int level, int count, int lastTutorialIndex);
    static int TemplateIndex(int level, int count, int lastTutorialIndex) {
        return Choose(level, count, lastTutorialIndex).index;
    }
    // The draw alone, as a level past the end of a list of more than three entries makes it.
    static int RandomIndex(int level, int count, int lastTutorialIndex);
};

}  // namespace tb::game
