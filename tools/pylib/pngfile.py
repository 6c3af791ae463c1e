"""PNG bytes of 8-bit rows, for the asset tools (standard library only, no timestamps,
so the same pixels always give the same bytes)."""
import struct
import zlib


def png(width, height, rows, alpha=True):
    """Rows top first, each RGBA (alpha) or RGB bytes; no filtering, best compression."""
    raw = b"".join(b"\x00" + bytes(row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
