#!/usr/bin/env python3
"""Makes the clips and the controller of the earlier climber's bird; standard library only.

    climbergen.py            write assets/Animation/Climber/*.json
    climbergen.py --check    fail if a committed file differs from a fresh one

The controller sits on the bird itself (the Bird object of
assets/Scenes/EarlierClimber.json), so that the shoot clip's release-frame event reaches
Player.ShootEvent there. The clips pose the bird's children by path: its look under
`Model` (body, beak and the feathers under `Model/Features`) and the rolled-up ball
under `Pivot/Ball`. The bird's own transform is left to Player, which moves and turns
it; `Pivot`'s rotation is left to the rolling routine.

The bird looks along +z into the board and the camera sees its back, as on the tower:
a negative turn about x leans it back towards the camera.

Nothing is random: two runs write identical bytes.
"""

import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "pylib"))
import committed  # noqa: E402
from animclips import Pose, as_json, back_to, controller, param, v3, when  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
FOLDER = "Climber"

M = "Model"
HEAD, TAIL = M + "/Features/Head", M + "/Features/Tail"
WING_R, WING_L = M + "/Features/WingR", M + "/Features/WingL"
BALL = "Pivot/Ball"
# The rest pose of the scene's bird.
TAIL_REST = v3(50, 0, 0)
WING_R_REST, WING_L_REST = v3(0, -28, 68), v3(0, 28, -68)
BALL_SIZE = 0.76
BIRD = Pose([
    (M, "localPosition", v3(0, 0, 0)),
    (M, "localEulerAngles", v3(0, 0, 0)),
    (M, "localScale", v3(1, 1, 1)),
    (HEAD, "localEulerAngles", v3(0, 0, 0)),
    (TAIL, "localEulerAngles", TAIL_REST),
    (WING_R, "localEulerAngles", WING_R_REST),
    (WING_L, "localEulerAngles", WING_L_REST),
    (BALL, "localScale", v3(BALL_SIZE, BALL_SIZE, BALL_SIZE)),
])


def wings(lift):
    """Both wings raised `lift` degrees away from the body (mirrored)."""
    return (v3(0, -28, 68 + lift), v3(0, 28, -68 - lift))


def ball(k):
    return v3(BALL_SIZE * k, BALL_SIZE * k, BALL_SIZE * k)


def cling():
    """Clinging: slow breaths, a tail wag, a glance back at the camera, a shrug of the wings."""
    breathe = v3(1.035, 0.965, 1.035)
    up_r, up_l = wings(14)
    return BIRD.clip(3.2, True, {
        (M, "localScale"): [(0.0, None), (0.8, breathe), (1.6, None), (2.4, breathe), (3.2, None)],
        (HEAD, "localEulerAngles"): [(0.0, None), (1.4, None), (1.65, v3(-12, -62, 6)), (2.35, v3(-12, -62, 6)),
                                     (2.6, None), (3.2, None)],
        (TAIL, "localEulerAngles"): [(0.0, None), (0.25, v3(50, 0, 12)), (0.45, v3(50, 0, -12)),
                                     (0.65, v3(50, 0, 7)), (0.85, None), (3.2, None)],
        (WING_R, "localEulerAngles"): [(0.0, None), (2.7, None), (2.85, up_r), (3.0, None), (3.2, None)],
        (WING_L, "localEulerAngles"): [(0.0, None), (2.7, None), (2.85, up_l), (3.0, None), (3.2, None)],
    })


def aim(level):
    """Drawing back from the face, further with each `level` (1..3): leaning back towards
    the camera, crouched, tail and wings tensed; the strongest pull quivers."""
    k = float(level)
    back = v3(0, -0.018 * k, -0.06 * k)
    crouch = v3(1 + 0.036 * k, 1 - 0.06 * k, 1 + 0.036 * k)
    wing_r, wing_l = wings(8 * k)
    animated = {
        (M, "localPosition"): [(0.0, back)],
        (M, "localEulerAngles"): [(0.0, v3(-10 * k, 0, 0))],
        (M, "localScale"): [(0.0, crouch)],
        (HEAD, "localEulerAngles"): [(0.0, v3(6 * k, 0, 0))],
        (TAIL, "localEulerAngles"): [(0.0, v3(50 - 10 * k, 0, 0))],
        (WING_R, "localEulerAngles"): [(0.0, wing_r)],
        (WING_L, "localEulerAngles"): [(0.0, wing_l)],
    }
    if level < 3:
        return BIRD.clip(0.15, False, animated)
    shiver = 0.012
    animated[(M, "localPosition")] = [(0.0, back), (0.04, v3(shiver, back[1], back[2])), (0.08, back),
                                      (0.12, v3(-shiver, back[1], back[2])), (0.16, back)]
    animated[(TAIL, "localEulerAngles")] = [(0.0, v3(20, 0, -4)), (0.08, v3(20, 0, 4)), (0.16, v3(20, 0, -4))]
    return BIRD.clip(0.16, True, animated)


def shoot():
    """The strong fling: the bird springs off the face, stretched, and at the release frame
    (0.1 s) rolls up into the ball, which pops in from small."""
    return BIRD.clip(0.28, False, {
        (M, "localPosition"): [(0.0, v3(0, -0.05, -0.16)), (0.06, v3(0, 0.12, 0.02)), (0.28, None)],
        (M, "localEulerAngles"): [(0.0, v3(-20, 0, 0)), (0.06, v3(6, 0, 0)), (0.28, None)],
        (M, "localScale"): [(0.0, v3(1.1, 0.82, 1.1)), (0.06, v3(0.78, 1.32, 0.78)), (0.28, None)],
        (WING_R, "localEulerAngles"): [(0.0, wings(24)[0]), (0.06, wings(-10)[0]), (0.28, None)],
        (WING_L, "localEulerAngles"): [(0.0, wings(24)[1]), (0.06, wings(-10)[1]), (0.28, None)],
        (BALL, "localScale"): [(0.0, ball(0.55)), (0.1, ball(0.6)), (0.17, ball(1.14)), (0.28, None)],
    }, events=[(0.1, "ShootEvent")])


def mount():
    """Landing on a face: squashed against it, a bounce back, the tail flicks."""
    return BIRD.clip(0.32, False, {
        (M, "localPosition"): [(0.0, v3(0, -0.04, 0.07)), (0.1, v3(0, 0.02, -0.02)), (0.32, None)],
        (M, "localScale"): [(0.0, v3(1.26, 0.74, 1.14)), (0.1, v3(0.9, 1.12, 0.94)), (0.2, v3(1.04, 0.97, 1.02)),
                            (0.32, None)],
        (TAIL, "localEulerAngles"): [(0.0, v3(65, 0, 0)), (0.12, v3(38, 0, 0)), (0.32, None)],
        (WING_R, "localEulerAngles"): [(0.0, wings(20)[0]), (0.12, wings(-6)[0]), (0.32, None)],
        (WING_L, "localEulerAngles"): [(0.0, wings(20)[1]), (0.12, wings(-6)[1]), (0.32, None)],
    })


def fail_mount():
    """A poke at metal: the bird bounces off it shaking its head, squashed."""
    return BIRD.clip(0.3, False, {
        (M, "localEulerAngles"): [(0.0, v3(-10, 0, 0)), (0.04, v3(-10, 0, -18)), (0.08, v3(-8, 0, 16)),
                                  (0.12, v3(-6, 0, -12)), (0.16, v3(-3, 0, 8)), (0.22, v3(0, 0, -3)), (0.3, None)],
        (M, "localScale"): [(0.0, v3(1.22, 0.8, 1.1)), (0.08, v3(0.95, 1.06, 0.96)), (0.3, None)],
        (HEAD, "localEulerAngles"): [(0.0, v3(-18, 0, 0)), (0.2, v3(-8, 0, 0)), (0.3, None)],
    })


def clips():
    return {"Cling": cling(), "AimLow": aim(1), "AimMid": aim(2), "AimHigh": aim(3), "Shoot": shoot(),
            "Mount": mount(), "FailMount": fail_mount()}


def bird_controller():
    # Player sets "shootForce" while the finger aims: (minForce + (maxForce - minForce) x
    # pull) / maxForce, a quarter at no pull with the scene's forces, and 0 at the release.
    # Each aim holds a little past the pull that entered it, so that a steady finger does
    # not flicker between two.
    def force(mode, threshold):
        return [when("shootForce", mode, threshold)]

    def aims(low, mid, high, duration=0.06):
        out = []
        if high:
            out.append({"to": "AimHigh", "conditions": force("Greater", 0.8), "duration": duration})
        if mid:
            out.append({"to": "AimMid", "conditions": force(*mid), "duration": duration})
        if low:
            out.append({"to": "AimLow", "conditions": force(*low), "duration": duration})
        return out

    to_cling = {"to": "Cling", "conditions": force("Less", 0.3), "duration": 0.1}
    states = [
        {"name": "Cling", "clip": "Cling",
         "transitions": aims(("Greater", 0.3), ("Greater", 0.55), True)},
        {"name": "AimLow", "clip": "AimLow", "transitions": [to_cling] + aims(None, ("Greater", 0.55), True)},
        {"name": "AimMid", "clip": "AimMid", "transitions": [to_cling] + aims(("Less", 0.5), None, True)},
        {"name": "AimHigh", "clip": "AimHigh",
         "transitions": [to_cling] + aims(("Less", 0.5), ("Less", 0.75), False)},
        # The ball flies in the pose the spring ends in, until the bird clings again.
        {"name": "Shoot", "clip": "Shoot"},
        {"name": "Mount", "clip": "Mount", "transitions": [back_to("Cling", 0.1)]},
        {"name": "FailMount", "clip": "FailMount", "transitions": [back_to("Cling", 0.1)]},
    ]
    any_state = [
        {"to": "Shoot", "conditions": [when("shoot")], "duration": 0.03},
        {"to": "Mount", "conditions": [when("mounted")], "canTransitionToSelf": True},
        {"to": "FailMount", "conditions": [when("failMounted")], "canTransitionToSelf": True},
    ]
    parameters = [param("shootForce", "Float"), param("shoot", "Trigger"), param("mounted", "Trigger"),
                  param("failMounted", "Trigger")]
    return controller(FOLDER, parameters, states, any_state, "Cling")


def outputs():
    folder = os.path.join(ROOT, "assets", "Animation", FOLDER)
    files = {os.path.join(folder, FOLDER + ".json"): as_json(bird_controller())}
    for name, clip in clips().items():
        files[os.path.join(folder, name + ".json")] = as_json(clip)
    return files


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    return committed.remake(outputs(), args.check, "stale climber files (run tools/climbergen/climbergen.py)", ROOT)


if __name__ == "__main__":
    sys.exit(main())
