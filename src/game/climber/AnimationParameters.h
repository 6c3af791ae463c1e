/*
 * Turns parameter names into the integer ids the Animator works with, so callers need not repeat
 * the strings. Each call asks for the hash again and nothing is stored here. A parameter renamed
 * in an animator has to be renamed in its string here too.
 */
#pragma once
#include "platform/anim/Animator.h"

namespace tb::game {

// The hashed names of the animation parameters the game sets.
struct AnimationParameters {
    static int offset() { return Animator::StringToHash("offset"); }
    static int dead() { return Animator::StringToHash("dead"); }
    static int pressed() { return Animator::StringToHash("pressed"); }
    static int unpressed() { return Animator::StringToHash("unpressed"); }
    static int dance() { return Animator::StringToHash("dance"); }
    static int jump() { return Animator::StringToHash("jump"); }
    static int mounted() { return Animator::StringToHash("mounted"); }
    static int failMounted() { return Animator::StringToHash("failMounted"); }
    static int shootForce() { return Animator::StringToHash("shootForce"); }
    static int shoot() { return Animator::StringToHash("shoot"); }
    static int isShooting() { return Animator::StringToHash("isShooting"); }
};

}  // namespace tb::game
