"""The country flags of the leaderboard's rows, as small stylised stickers: each flag's
own bands, crosses and emblems inside a rounded card with a thin dark rim and a touch of
gloss, so that 35 flags side by side read as one set. Drawn by spritegen.py into
assets/Flags/<code>.png, where the board finds "Flags/" + a player's country."""

import math

from spritegen import (Canvas, box, circle, cut, encode_png, hex_colour, intersect, polygon, star,
                       union, vertical, with_alpha, WHITE, SHADOW, INK)

WIDTH, HEIGHT = 96, 64
# The card: 2 pixels clear all round for the rim, corners rounded like the game's panels.
X0, Y0, X1, Y1 = 3.0, 3.0, 93.0, 61.0
W, H = X1 - X0, Y1 - Y0
CARD = box((X0 + X1) / 2.0, (Y0 + Y1) / 2.0, W / 2.0, H / 2.0, 7.0)


def c(text):
    return hex_colour(text)


RED, WHITE_, BLUE, NAVY, GREEN, YELLOW, BLACK, ORANGE, SKY = (
    c("#D52B1E"), c("#FFFFFF"), c("#0055A4"), c("#012169"), c("#009246"), c("#FFCD00"),
    c("#1B1B1B"), c("#FF883E"), c("#74ACDF"))


def rect(xa, ya, xb, yb):
    """A rectangle in shares (0..1) of the card, from its top left."""
    ax, ay, bx, by = X0 + xa * W, Y0 + ya * H, X0 + xb * W, Y0 + yb * H
    return box((ax + bx) / 2.0, (ay + by) / 2.0, (bx - ax) / 2.0, (by - ay) / 2.0)


def at(u, v):
    return X0 + u * W, Y0 + v * H


def hbands(*colours):
    n = len(colours)
    return [(rect(0, i / n, 1, (i + 1) / n + (0.01 if i < n - 1 else 0)), k) for i, k in enumerate(colours)]


def vbands(*colours):
    n = len(colours)
    return [(rect(i / n, 0, (i + 1) / n + (0.01 if i < n - 1 else 0), 1), k) for i, k in enumerate(colours)]


def nordic(ground, cross, inner=None):
    layers = [(rect(0, 0, 1, 1), ground), (rect(0.28, 0, 0.46, 1), cross), (rect(0, 0.38, 1, 0.62), cross)]
    if inner:
        layers += [(rect(0.32, 0, 0.42, 1), inner), (rect(0, 0.44, 1, 0.56), inner)]
    return layers


def disc(u, v, r_share, colour):
    x, y = at(u, v)
    return (circle(x, y, r_share * H), colour)


def star_at(u, v, r_share, colour, points=5):
    x, y = at(u, v)
    r = r_share * H
    return (star(x, y, r, r * 0.42, 0.4, points), colour)


def union_jack(scale=1.0, u0=0.0, v0=0.0):
    """The crosses of the union flag over a navy ground, in the box (u0, v0) .. scaled."""
    def sub(xa, ya, xb, yb):
        return rect(u0 + xa * scale, v0 + ya * scale, u0 + xb * scale, v0 + yb * scale)
    ax, ay = at(u0, v0)
    bx, by = at(u0 + scale, v0 + scale)
    clip = sub(0, 0, 1, 1)
    from spritegen import capsule
    diag_w = 0.1 * H * scale
    diagonals = union(capsule(ax, ay, bx, by, diag_w), capsule(ax, by, bx, ay, diag_w))
    red_diag = union(capsule(ax, ay, bx, by, diag_w * 0.4), capsule(ax, by, bx, ay, diag_w * 0.4))
    return [(clip, NAVY), (intersect(diagonals, clip), WHITE_), (intersect(red_diag, clip), RED),
            (sub(0.4, 0, 0.6, 1), WHITE_), (sub(0, 0.37, 1, 0.63), WHITE_),
            (sub(0.45, 0, 0.55, 1), RED), (sub(0, 0.43, 1, 0.57), RED)]


def maple(u, v, size, colour):
    x, y = at(u, v)
    s = size * H
    pts = [(0, -1.0), (0.18, -0.62), (0.42, -0.72), (0.34, -0.3), (0.78, -0.46), (0.62, -0.12),
           (0.86, 0.02), (0.4, 0.28), (0.46, 0.5), (0.06, 0.42), (0.06, 0.86), (-0.06, 0.86),
           (-0.06, 0.42), (-0.46, 0.5), (-0.4, 0.28), (-0.86, 0.02), (-0.62, -0.12), (-0.78, -0.46),
           (-0.34, -0.3), (-0.42, -0.72), (-0.18, -0.62)]
    return (polygon([(x + px * s, y + py * s) for px, py in pts], 0.5), colour)


def crescent(u, v, r_share, colour):
    x, y = at(u, v)
    r = r_share * H
    return (cut(circle(x, y, r), circle(x + r * 0.28, y, r * 0.8)), colour)


def diamond(colour):
    pts = [at(0.5, 0.1), at(0.92, 0.5), at(0.5, 0.9), at(0.08, 0.5)]
    return (polygon(pts, 0.5), colour)


def triangle_hoist(share, colour):
    return (polygon([at(0, 0), at(share, 0.5), at(0, 1)]), colour)


FLAGS = {
    "AR": lambda: hbands(SKY, WHITE_, SKY) + [disc(0.5, 0.5, 0.11, c("#F6B40E"))],
    "AT": lambda: hbands(c("#ED2939"), WHITE_, c("#ED2939")),
    "AU": lambda: [(rect(0, 0, 1, 1), NAVY)] + union_jack(0.5) +
                  [star_at(0.25, 0.76, 0.13, WHITE_, 7), star_at(0.75, 0.22, 0.07, WHITE_, 7),
                   star_at(0.62, 0.5, 0.07, WHITE_, 7), star_at(0.87, 0.42, 0.07, WHITE_, 7),
                   star_at(0.75, 0.8, 0.08, WHITE_, 7)],
    "BE": lambda: vbands(BLACK, c("#FDDA24"), c("#EF3340")),
    "BG": lambda: hbands(WHITE_, c("#00966E"), c("#D62612")),
    "BR": lambda: [(rect(0, 0, 1, 1), c("#009C3B")), diamond(c("#FFDF00")), disc(0.5, 0.5, 0.21, c("#002776")),
                   (intersect(rect(0.3, 0.46, 0.7, 0.53), circle(*at(0.5, 0.5), 0.21 * H)), WHITE_)],
    "CA": lambda: [(rect(0, 0, 1, 1), WHITE_), (rect(0, 0, 0.26, 1), RED), (rect(0.74, 0, 1, 1), RED),
                   maple(0.5, 0.48, 0.3, RED)],
    "CH": lambda: [(rect(0, 0, 1, 1), c("#DA291C")), (rect(0.42, 0.2, 0.58, 0.8), WHITE_),
                   (rect(0.3, 0.4, 0.7, 0.6), WHITE_)],
    "CL": lambda: [(rect(0, 0, 1, 1), WHITE_), (rect(0, 0.5, 1, 1), c("#D52B1E")),
                   (rect(0, 0, 0.34, 0.51), c("#0039A6")), star_at(0.17, 0.25, 0.14, WHITE_)],
    "CO": lambda: [(rect(0, 0, 1, 0.51), c("#FCD116")), (rect(0, 0.5, 1, 0.76), c("#003893")),
                   (rect(0, 0.75, 1, 1), c("#CE1126"))],
    "CZ": lambda: hbands(WHITE_, c("#D7141A")) + [triangle_hoist(0.5, c("#11457E"))],
    "DE": lambda: hbands(BLACK, c("#DD0000"), c("#FFCE00")),
    "DK": lambda: nordic(c("#C8102E"), WHITE_),
    "ES": lambda: [(rect(0, 0, 1, 1), c("#AA151B")), (rect(0, 0.25, 1, 0.75), c("#F1BF00"))],
    "FI": lambda: nordic(WHITE_, c("#002F6C")),
    "FR": lambda: vbands(c("#002654"), WHITE_, c("#CE1126")),
    "GB": lambda: union_jack(),
    "GR": lambda: [(rect(0, i / 9, 1, (i + 1) / 9 + 0.01), c("#0D5EAF") if i % 2 == 0 else WHITE_) for i in range(9)] +
                  [(rect(0, 0, 0.4, 5 / 9), c("#0D5EAF")), (rect(0.16, 0, 0.24, 5 / 9), WHITE_),
                   (rect(0, 2 / 9, 0.4, 3 / 9), WHITE_)],
    "HU": lambda: hbands(c("#CD2A3E"), WHITE_, c("#436F4D")),
    "ID": lambda: hbands(c("#CE1126"), WHITE_),
    "IE": lambda: vbands(c("#169B62"), WHITE_, c("#FF883E")),
    "IN": lambda: hbands(c("#FF9933"), WHITE_, c("#138808")) +
                  [(cut(circle(*at(0.5, 0.5), 0.12 * H), circle(*at(0.5, 0.5), 0.08 * H)), c("#000080")),
                   disc(0.5, 0.5, 0.03, c("#000080"))],
    "IT": lambda: vbands(GREEN, WHITE_, c("#CE2B37")),
    "JP": lambda: [(rect(0, 0, 1, 1), WHITE_), disc(0.5, 0.5, 0.3, c("#BC002D"))],
    "KR": lambda: [(rect(0, 0, 1, 1), WHITE_),
                   (intersect(circle(*at(0.5, 0.5), 0.25 * H), rect(0, 0, 1, 0.5)), c("#CD2E3A")),
                   (intersect(circle(*at(0.5, 0.5), 0.25 * H), rect(0, 0.5, 1, 1)), c("#0047A0"))] +
                  [(rect(u, v, u + 0.1, v + 0.16), BLACK) for u, v in ((0.12, 0.1), (0.78, 0.1), (0.12, 0.74), (0.78, 0.74))],
    "MX": lambda: vbands(c("#006847"), WHITE_, c("#CE1126")) + [disc(0.5, 0.5, 0.12, c("#8C5A2B"))],
    "NL": lambda: hbands(c("#AE1C28"), WHITE_, c("#21468B")),
    "NO": lambda: nordic(c("#BA0C2F"), WHITE_, c("#00205B")),
    "PL": lambda: hbands(WHITE_, c("#DC143C")),
    "PT": lambda: [(rect(0, 0, 1, 1), c("#FF0000")), (rect(0, 0, 0.4, 1), c("#006600")),
                   disc(0.4, 0.5, 0.2, c("#FFE900")), disc(0.4, 0.5, 0.12, c("#FF0000")),
                   disc(0.4, 0.5, 0.07, WHITE_)],
    "RU": lambda: hbands(WHITE_, c("#0039A6"), c("#D52B1E")),
    "SE": lambda: nordic(c("#006AA7"), c("#FECC00")),
    "TR": lambda: [(rect(0, 0, 1, 1), c("#E30A17")), crescent(0.4, 0.5, 0.26, WHITE_),
                   star_at(0.6, 0.5, 0.12, WHITE_)],
    "UA": lambda: hbands(c("#0057B7"), c("#FFD700")),
    "US": lambda: [(rect(0, i / 13, 1, (i + 1) / 13 + 0.01), c("#B22234") if i % 2 == 0 else WHITE_) for i in range(13)] +
                  [(rect(0, 0, 0.42, 7 / 13), c("#3C3B6E"))] +
                  [disc(0.06 + 0.1 * i, 0.09 + 0.14 * j, 0.035, WHITE_) for i in range(4) for j in range(4)],
}


def draw(canvas, code):
    canvas.shadow(CARD, with_alpha(SHADOW, 0.3), 1.5, 0.0, 1.5)
    for shape, colour in FLAGS[code]():
        canvas.fill(intersect(shape, CARD), colour)
    rim = intersect(CARD, lambda x, y: -(CARD(x, y) + 1.5))
    canvas.fill(rim, with_alpha(INK, 0.45))
    gloss = intersect(CARD, rect(0, 0, 1, 0.45))
    canvas.fill(gloss, vertical(with_alpha(WHITE, 0.28), with_alpha(WHITE, 0.0), Y0, Y0 + 0.45 * H))


def render(code):
    canvas = Canvas(WIDTH, HEIGHT)
    draw(canvas, code)
    rgba = canvas.pixels()
    return rgba, encode_png(WIDTH, HEIGHT, rgba)
