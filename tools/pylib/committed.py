"""Files a tool makes and the repository keeps: which of them differ from what the tool
makes now, and writing them. Every tool that remakes committed assets byte for byte
(textures, the bird, levels) checks and writes through here."""
import os
import sys


def stale(outputs):
    """The paths of `outputs` ({path: bytes}) whose file is missing or holds other bytes."""
    out = []
    for path, data in outputs.items():
        try:
            with open(path, "rb") as f:
                if f.read() == data:
                    continue
        except FileNotFoundError:
            pass
        out.append(path)
    return out


def write(outputs, only=None):
    """Writes each file of `outputs` (or of `only`, a list of its paths), making folders."""
    for path in outputs if only is None else only:
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        with open(path, "wb") as f:
            f.write(outputs[path])


def remake(outputs, check, what, root):
    """A tool's whole job: write `outputs`, or with `check` name those out of date (paths
    relative to `root`) as `what` on standard error. The exit code: 1 when any are stale."""
    if not check:
        write(outputs)
        return 0
    out_of_date = [os.path.relpath(p, root) for p in stale(outputs)]
    if out_of_date:
        print(what + ": " + ", ".join(out_of_date), file=sys.stderr)
        return 1
    return 0
