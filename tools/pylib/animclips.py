"""Animation clips and controllers as the engine's Animator reads them (see
assets/Animation/README.md), for the asset tools that pose a model: a clip is written
against the model's rest pose, and every clip of a model keys the same transforms, so
that no state leaves another's pose behind."""
import json
import math


def keys_of(rest, frames):
    """Keys [time, x, y, z] from `frames` [(time, value or None for the rest)]."""
    return [[round(t, 4)] + [round(x, 4) for x in (rest if value is None else value)] for t, value in frames]


class Pose:
    """The transforms every clip of a model keys, with their rest values."""

    def __init__(self, parts):
        # parts: [(path, property, rest)]
        self.parts = parts

    def clip(self, length, loop, animated, events=(), actives=()):
        """A clip: `animated` maps (path, property) to [(time, value)]; the other
        transforms hold their rest value. `actives` are (path, [(time, 0 or 1)])."""
        curves = []
        for path, prop, rest in self.parts:
            frames = animated.get((path, prop), [(0.0, None)])
            curve = {"path": path, "property": prop}
            if len(frames) > 1:
                curve["interpolation"] = "Smooth"
            curve["keys"] = keys_of(rest, frames)
            curves.append(curve)
        for path, keys in actives:
            curves.append({"path": path, "property": "active", "keys": [[round(t, 4), a] for t, a in keys]})
        clip = {"type": "AnimationClip", "length": length, "loop": loop, "curves": curves}
        if events:
            clip["events"] = [{"time": t, "function": f} for t, f in events]
        return clip


def v3(x, y, z):
    return (x, y, z)


def squash(k):
    """A volume-keeping squash (k < 1) or stretch (k > 1) of the jelly."""
    side = 1.0 / math.sqrt(k)
    return v3(side, k, side)


def controller(folder, parameters, states, any_state, default):
    return {"type": "AnimatorController", "parameters": parameters, "defaultState": default,
            "states": [dict(s, clip="Animation/%s/%s" % (folder, s["clip"])) for s in states],
            "anyStateTransitions": any_state}


def param(name, kind):
    return {"name": name, "type": kind}


def when(parameter, mode=None, threshold=None):
    c = {"parameter": parameter}
    if mode:
        c["mode"] = mode
        c["threshold"] = threshold
    return c


def back_to(state, duration=0.08):
    return {"to": state, "hasExitTime": True, "exitTime": 1.0, "duration": duration}


def as_json(data):
    """One line per field, and per curve, state or transition of a list: short enough to
    read, and a changed key shows as one changed line."""
    lines = []
    for i, (key, value) in enumerate(data.items()):
        end = "," if i + 1 < len(data) else ""
        if isinstance(value, list) and value and isinstance(value[0], dict):
            items = [" " * 4 + json.dumps(item) + ("," if j + 1 < len(value) else "") for j, item in enumerate(value)]
            lines.append("  %s: [\n%s\n  ]%s" % (json.dumps(key), "\n".join(items), end))
        else:
            lines.append("  %s: %s%s" % (json.dumps(key), json.dumps(value), end))
    return ("{\n" + "\n".join(lines) + "\n}\n").encode()
