"""Files a tool makes and the repository keeps: which of them differ from what the tool
makes now, and writing them. Every tool that remakes committed assets byte for byte
(textures, the bird, levels) checks and writes through here."""
import os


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
