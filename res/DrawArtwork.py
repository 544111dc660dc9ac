#!/usr/bin/env python3
"""Draws the program's artwork into a folder: the drop-zone picture (DropZone.bmp, and for 125 % and
150 % screens DropZone125.bmp, DropZone150.bmp), the normal and grabbing pointers (Hand.cur,
HandGrab.cur), the notification-area icon (Tray.ico) and the program icon (ZYR_icon.ico), and the
context menu's pictures (MenuSettings.bmp, MenuExit.bmp, MenuInfo.bmp, MenuFavourites.bmp, each also at 20 and 24 pixels: MenuSettings20.bmp ...) with their background
(MenuBackground.bmp), and the check mark of checked menu items (MenuChecked.bmp, also at 20 and 24
pixels). Shapes are distance fields, sampled 4 x 4 per pixel for smooth edges."""
import math
import os
import struct
import sys

SUBSAMPLES = 4

YELLOW_LIGHT = (255, 244, 140)
YELLOW_DEEP = (244, 186, 18)
RIM = (128, 52, 14)
RED = (214, 30, 34)
STEEL_LIGHT = (226, 230, 238)
STEEL_DARK = (132, 140, 156)
BODY_LIGHT = (112, 124, 146)
BODY_DARK = (52, 60, 78)
INK = (24, 26, 34)
WHITE = (255, 255, 255)


# Distance fields: negative inside, in the units of the drawing's own grid.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def capsule(ax, ay, bx, by, r):
    def field(x, y):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        return math.hypot(x - (ax + t * dx), y - (ay + t * dy)) - r
    return field


def rounded_box(cx, cy, half_w, half_h, r):
    def field(x, y):
        qx = abs(x - cx) - half_w + r
        qy = abs(y - cy) - half_h + r
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return field


def union(*fields):
    return lambda x, y: min(f(x, y) for f in fields)


def grown(field, amount):
    return lambda x, y: field(x, y) - amount


def shackle(cx, cy, r, half_width, leg):
    """The padlock's bow: the upper half of a ring with two straight legs going down."""
    arc = ring(cx, cy, r, half_width)
    legs = union(capsule(cx - r, cy, cx - r, cy + leg, half_width),
                 capsule(cx + r, cy, cx + r, cy + leg, half_width))
    return lambda x, y: min(arc(x, y) if y <= cy else 1e9, legs(x, y))


# Colours as functions of the position.

def flat(colour):
    return lambda x, y: colour


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def vertical(top_colour, bottom_colour, top, bottom):
    return lambda x, y: mix(top_colour, bottom_colour, (y - top) / (bottom - top))


def radial(inner, outer, cx, cy, r):
    return lambda x, y: mix(inner, outer, math.hypot(x - cx, y - cy) / r)


class Layer:
    def __init__(self, field, colour, opacity=1.0):
        self.field, self.colour, self.opacity = field, colour, opacity


def render(layers, size, grid, background=None):
    """Rows of (r, g, b, a) from top to bottom; the drawing's grid of `grid` units fills `size`."""
    scale = grid / size
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            total = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUBSAMPLES):
                for sx in range(SUBSAMPLES):
                    x = (px + (sx + 0.5) / SUBSAMPLES) * scale
                    y = (py + (sy + 0.5) / SUBSAMPLES) * scale
                    colour, alpha = (background(x, y), 1.0) if background else ((0, 0, 0), 0.0)
                    for layer in layers:
                        if layer.field(x, y) < 0:
                            a = layer.opacity
                            c = layer.colour(x, y)
                            out = a + alpha * (1 - a)
                            colour = tuple((c[i] * a + colour[i] * alpha * (1 - a)) / out
                                           for i in range(3))
                            alpha = out
                    for i in range(3):
                        total[i] += colour[i] * alpha
                    total[3] += alpha
            n = SUBSAMPLES * SUBSAMPLES
            a = total[3] / n
            if a == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(total[i] / total[3]) for i in range(3)) + (round(a * 255),))
        rows.append(row)
    return rows


# The target with the padlock, on a grid of 56 units.

def padlock_layers(cx, cy, s):
    """A steel padlock whose body is centred on (cx, cy), s its scale (1 at the full picture)."""
    bow = shackle(cx, cy - 5.8 * s, 4.5 * s, 1.45 * s, 4.6 * s)
    body = rounded_box(cx, cy + 1.6 * s, 7.6 * s, 6.0 * s, 1.8 * s)
    keyhole = union(circle(cx, cy + 0.6 * s, 1.7 * s),
                    capsule(cx, cy + 0.6 * s, cx, cy + 4.4 * s, 0.8 * s))
    return [
        Layer(grown(union(bow, body), 1.0 * s), flat(INK)),
        Layer(bow, vertical(STEEL_LIGHT, STEEL_DARK, cy - 11 * s, cy - 3 * s)),
        Layer(body, vertical(BODY_LIGHT, BODY_DARK, cy - 4.4 * s, cy + 7.6 * s)),
        Layer(rounded_box(cx, cy - 3.2 * s, 6.2 * s, 0.7 * s, 0.7 * s), flat(WHITE), 0.35),
        Layer(keyhole, flat(INK)),
    ]


def target_layers(detailed, lock_scale, shadow):
    c = 28.0
    layers = []
    if shadow:
        layers.append(Layer(circle(c + 0.8, c + 1.2, 26.6), flat((0, 0, 0)), 0.45))
    layers += [
        Layer(circle(c, c, 26.6), flat(RIM)),
        Layer(circle(c, c, 25.2), radial(YELLOW_LIGHT, YELLOW_DEEP, c - 7, c - 8, 34)),
        Layer(ring(c, c, 22.4, 1.6 if detailed else 2.6), flat(RED)),
    ]
    if detailed:
        layers.append(Layer(ring(c, c, 14.6, 1.1), flat(RED)))
    hair = 1.2 if detailed else 2.2
    gap = 11.0 * lock_scale
    layers += [
        Layer(capsule(3.5, c, c - gap, c, hair), flat(RED)),
        Layer(capsule(c + gap, c, 52.5, c, hair), flat(RED)),
        Layer(capsule(c, 3.5, c, c - gap, hair), flat(RED)),
        Layer(capsule(c, c + gap, c, 52.5, hair), flat(RED)),
    ]
    return layers + padlock_layers(c, c + 1.5 * lock_scale, lock_scale)


def drop_zone_background(x, y):
    return mix((72, 84, 108), (30, 36, 50), (x + y) / 112)


# Pointers on a grid of 32 units, hot spot in the palm.

def open_hand_layers():
    fingers = [capsule(10.8, 15, 10.8, 6.0, 1.9), capsule(14.7, 14, 14.7, 3.8, 1.9),
               capsule(18.6, 14, 18.6, 4.6, 1.9), capsule(22.2, 15, 22.6, 8.2, 1.75)]
    thumb = capsule(9.6, 21.5, 5.2, 15.2, 2.0)
    palm = rounded_box(16.4, 20.6, 6.8, 6.4, 3.2)
    return hand_layers(fingers, thumb, palm)


def closed_hand_layers():
    fingers = [capsule(10.6, 14.6, 10.6, 12.0, 2.0), capsule(14.6, 13.6, 14.6, 10.8, 2.0),
               capsule(18.6, 13.6, 18.6, 11.0, 2.0), capsule(22.4, 14.8, 22.4, 12.6, 1.85)]
    thumb = capsule(8.8, 20.0, 12.4, 16.6, 1.9)
    palm = rounded_box(16.4, 19.8, 7.0, 6.0, 3.2)
    return hand_layers(fingers, thumb, palm)


def hand_layers(fingers, thumb, palm):
    whole = union(palm, thumb, *fingers)
    layers = [Layer(grown(whole, 1.15), flat(INK))]
    for finger in fingers:
        layers += [Layer(grown(finger, 0.55), flat(INK)), Layer(finger, flat(WHITE))]
    layers += [Layer(grown(thumb, 0.55), flat(INK)), Layer(thumb, flat(WHITE)),
               Layer(grown(palm, -0.2), flat(WHITE))]
    return layers


# The context menu's pictures, 16 x 16 on a grid of 16 units. The menus draw them without a mask:
# pure white marks the background, so edges are blended against the menu's band colour and no
# drawn pixel is pure white.

MENU_BAND = (226, 226, 232)
MENU_BAND_WIDTH = 22
NEAR_WHITE = (250, 250, 250)
GEAR_LIGHT = (196, 204, 218)
GEAR_DARK = (92, 102, 124)
POWER_RED_LIGHT = (240, 86, 76)
POWER_RED_DEEP = (178, 18, 22)
BUBBLE_LIGHT = (120, 178, 240)
BUBBLE_DEEP = (30, 92, 190)
STAR_LIGHT = (255, 238, 120)
STAR_DEEP = (240, 168, 10)
STAR_RIM = (170, 96, 0)
CHECK_INK = (36, 40, 58)


def cut(field, hole):
    return lambda x, y: max(field(x, y), -hole(x, y))


def polygon(points):
    """Signed distance to a closed polygon (negative inside, even-odd rule)."""
    def field(x, y):
        best = 1e9
        inside = False
        for i in range(len(points)):
            ax, ay = points[i]
            bx, by = points[i - 1]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - (ax + t * dx), y - (ay + t * dy)))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / (by - ay):
                inside = not inside
        return -best if inside else best
    return field


def gear_layers():
    teeth = [capsule(8 + 4.6 * math.cos(a), 8 + 4.6 * math.sin(a),
                     8 + 6.6 * math.cos(a), 8 + 6.6 * math.sin(a), 1.25)
             for a in (i * math.pi / 4 + math.pi / 8 for i in range(8))]
    wheel = cut(union(circle(8, 8, 5.2), *teeth), circle(8, 8, 2.1))
    return [Layer(grown(wheel, 0.6), flat(GEAR_DARK)),
            Layer(wheel, radial(GEAR_LIGHT, GEAR_DARK, 6.5, 6.0, 9.0))]


def power_layers():
    square = rounded_box(8, 8, 7.2, 7.2, 2.6)
    gap = capsule(8, 1.5, 8, 7.5, 2.4)
    arc = cut(ring(8, 8.8, 4.1, 1.05), gap)
    bar = capsule(8, 3.2, 8, 8.2, 1.05)
    return [Layer(square, radial(POWER_RED_LIGHT, POWER_RED_DEEP, 5.0, 4.0, 12.0)),
            Layer(union(arc, bar), flat(NEAR_WHITE))]


def info_layers():
    bubble = union(rounded_box(8, 6.8, 7.3, 5.8, 3.2), polygon([(3.5, 10), (7.5, 11), (2.6, 15.4)]))
    letter = union(circle(8, 3.7, 1.2), capsule(8, 6.4, 8, 9.9, 1.05))
    return [Layer(grown(bubble, 0.1), flat(BUBBLE_DEEP)),
            Layer(grown(bubble, -0.8), vertical(BUBBLE_LIGHT, BUBBLE_DEEP, 1.0, 12.5)),
            Layer(letter, flat(NEAR_WHITE))]


def star_layers():
    points = []
    for i in range(10):
        angle = -math.pi / 2 + i * math.pi / 5
        r = 7.4 if i % 2 == 0 else 3.0
        points.append((8 + r * math.cos(angle), 8.6 + r * math.sin(angle)))
    star = polygon(points)
    return [Layer(grown(star, 0.35), flat(STAR_RIM)),
            Layer(grown(star, -0.45), radial(STAR_LIGHT, STAR_DEEP, 7.0, 6.5, 8.0))]


def check_layers():
    tick = union(capsule(3.6, 8.4, 6.6, 11.6, 1.2), capsule(6.6, 11.6, 12.4, 4.4, 1.2))
    return [Layer(tick, flat(CHECK_INK))]


def on_menu_band(rows):
    """Blends partly covered pixels with the band colour; uncovered ones become the white key."""
    out = []
    for row in rows:
        line = []
        for r, g, b, a in row:
            if a == 0:
                line.append((255, 255, 255))
                continue
            t = a / 255
            pixel = tuple(round(c * t + MENU_BAND[i] * (1 - t)) for i, c in enumerate((r, g, b)))
            line.append((254, 254, 254) if pixel == (255, 255, 255) else pixel)
        out.append(line)
    return out


def menu_background():
    return [[MENU_BAND if x < MENU_BAND_WIDTH else WHITE for x in range(214)] for _ in range(19)]


# File formats, written byte by byte.

def bmp24(rows):
    width, height = len(rows[0]), len(rows)
    stride = (width * 3 + 3) & ~3
    pixels = b"".join(
        b"".join(struct.pack("3B", p[2], p[1], p[0]) for p in row) + bytes(stride - width * 3)
        for row in reversed(rows))  # bitmaps are stored bottom-up
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return header + info + pixels


def icon_image(rows):
    """One image of an .ico or .cur: BGRA colour plus an AND mask that is set where it is clear."""
    size = len(rows)
    colour = b"".join(b"".join(struct.pack("4B", p[2], p[1], p[0], p[3]) for p in row)
                      for row in reversed(rows))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x, p in enumerate(row):
            if p[3] < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, len(colour) + len(mask),
                       0, 0, 0, 0)
    return info + colour + bytes(mask)


def icon_file(images, kind=1, hot_spot=(0, 0)):
    """kind 1 is an icon (planes 1, 32 bits), kind 2 a cursor (the hot spot in those fields)."""
    blobs = [icon_image(rows) for rows in images]
    out = struct.pack("<HHH", 0, kind, len(blobs))
    offset = 6 + 16 * len(blobs)
    for rows, blob in zip(images, blobs):
        size = len(rows) % 256
        first, second = (1, 32) if kind == 1 else hot_spot
        out += struct.pack("<BBBBHHII", size, size, 0, 0, first, second, len(blob), offset)
        offset += len(blob)
    return out + b"".join(blobs)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as output:
        output.write(data)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    # The drop zone's client area: 56 pixels at 96 dots per inch, 71 at 120 and 85 at 144 (its
    # 870 twips less the border).
    for size, suffix in ((56, ""), (71, "125"), (85, "150")):
        write(folder, "DropZone" + suffix + ".bmp",
              bmp24(render(target_layers(True, 1.0, True), size, 56, drop_zone_background)))
    hot_spot = (16, 16)
    write(folder, "Hand.cur", icon_file([render(open_hand_layers(), 32, 32)], 2, hot_spot))
    write(folder, "HandGrab.cur", icon_file([render(closed_hand_layers(), 32, 32)], 2, hot_spot))
    # Small sizes keep only the rings and strokes that stay readable, with a larger padlock.
    program_icon = [render(target_layers(size >= 32, 1.0 if size >= 32 else 1.35, False), size, 56)
                    for size in (16, 32, 48)]
    write(folder, "ZYR_icon.ico", icon_file(program_icon))
    tray = [render(target_layers(False, scale, False), size, 56) for size, scale in ((16, 1.2), (32, 1.3))]
    write(folder, "Tray.ico", icon_file(tray))
    # 16 pixels for 96 dots per inch, 20 and 24 for 125 % and 150 % screens, from the same drawing.
    for name, layers in (("MenuSettings", gear_layers()), ("MenuExit", power_layers()),
                         ("MenuInfo", info_layers()), ("MenuFavourites", star_layers()),
                         ("MenuChecked", check_layers())):
        for size, suffix in ((16, ""), (20, "20"), (24, "24")):
            write(folder, name + suffix + ".bmp", bmp24(on_menu_band(render(layers, size, 16))))
    write(folder, "MenuBackground.bmp", bmp24(menu_background()))


if __name__ == "__main__":
    main(sys.argv[1])
