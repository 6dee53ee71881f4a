#!/usr/bin/python3
"""Draws Zorv's own artwork: the logo, the application icons and the character pictures.

Run with Debian's python3 (python3-pil):  /usr/bin/python3 frontend/scripts/make_artwork.py
Everything is drawn from geometry at four times the target size and scaled down,
so the output is the same on every run and needs no source images.
"""

from __future__ import annotations

import math
import shutil
import subprocess
import sys
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = Path(__file__).resolve().parent
FRONTEND = HERE.parent
PUBLIC = FRONTEND / "public"
ICONS = FRONTEND.parent / "icons"

SUPERSAMPLE = 4
BLUE = (59, 130, 246)
VIOLET = (139, 92, 246)
BADGE = (238, 242, 255)
INK = (30, 27, 75)

CHARACTERS = {
    "ironclad": (0xE5, 0x3E, 0x3E),
    "silent": (0x38, 0xA1, 0x69),
    "defect": (0x31, 0x82, 0xCE),
    "regent": (0xD6, 0x9E, 0x2E),
    "necrobinder": (0x80, 0x5A, 0xD5),
}

RGB = tuple[int, int, int]


# ---------------------------------------------------------------- helpers

def gradient(size: tuple[int, int], start: RGB, end: RGB, angle_deg: float = 45.0) -> Image.Image:
    """A linear gradient across the whole image along the given direction (0 = left to right, 90 = top to bottom)."""
    w, h = size
    dx, dy = math.cos(math.radians(angle_deg)), math.sin(math.radians(angle_deg))
    span = abs(dx) * w + abs(dy) * h
    a, b = abs(dx) * w / span, abs(dy) * h / span
    down_ramp = Image.linear_gradient("L")  # 0 at the top, 255 at the bottom
    across = down_ramp.rotate(90).resize(size, Image.BILINEAR)
    along = down_ramp.resize(size, Image.BILINEAR)
    if dx < 0:
        across = across.transpose(Image.FLIP_LEFT_RIGHT)
    if dy < 0:
        along = along.transpose(Image.FLIP_TOP_BOTTOM)
    mask = ImageChops.add(across.point(lambda v: int(v * a)), along.point(lambda v: int(v * b)))
    return Image.composite(Image.new("RGBA", size, end + (255,)), Image.new("RGBA", size, start + (255,)), mask)


def disc(size: tuple[int, int], box: tuple[float, float, float, float]) -> Image.Image:
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).ellipse(box, fill=255)
    return mask


def paint(canvas: Image.Image, fill: Image.Image | RGB, mask: Image.Image, opacity: float = 1.0) -> None:
    """Lays `fill` (a colour or a same-sized picture) onto `canvas` through `mask`."""
    if not isinstance(fill, Image.Image):
        fill = Image.new("RGBA", canvas.size, fill + (255,))
    if opacity < 1.0:
        mask = mask.point(lambda v: int(v * opacity))
    layer = fill.copy()
    layer.putalpha(ImageChops.multiply(mask, fill.getchannel("A")))
    canvas.alpha_composite(layer)


def almond(size: tuple[int, int], cx: float, cy: float, w: float, h: float) -> Image.Image:
    """The eye's outline: the overlap of two discs whose arcs meet at the corners."""
    r = ((w / 2) ** 2 + (h / 2) ** 2) / h
    upper = disc(size, (cx - r, cy + h / 2 - 2 * r, cx + r, cy + h / 2))
    lower = disc(size, (cx - r, cy - h / 2, cx + r, cy - h / 2 + 2 * r))
    return ImageChops.multiply(upper, lower)


def down(img: Image.Image, size: tuple[int, int]) -> Image.Image:
    return img.resize(size, Image.LANCZOS)


# ---------------------------------------------------------------- the emblem

def emblem(px: int) -> Image.Image:
    """The logo at `px` x `px`: a light badge touching all four sides, corners transparent."""
    s = px * SUPERSAMPLE
    size = (s, s)
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    brand = gradient(size, BLUE, VIOLET, 45)

    paint(img, BADGE, disc(size, (0, 0, s - 1, s - 1)))
    ring = ImageChops.subtract(disc(size, (0, 0, s - 1, s - 1)), disc(size, (s * 0.045, s * 0.045, s * 0.955, s * 0.955)))
    paint(img, brand, ring)

    # The magnifying glass: lens up-left, handle down-right.
    lx, ly, lr = s * 0.43, s * 0.43, s * 0.25
    thick = s * 0.055
    angle = math.radians(45)
    x0, y0 = lx + (lr + thick * 0.3) * math.cos(angle), ly + (lr + thick * 0.3) * math.sin(angle)
    x1, y1 = s * 0.75, s * 0.75
    handle = Image.new("L", size, 0)
    hd = ImageDraw.Draw(handle)
    hw = s * 0.085
    hd.line((x0, y0, x1, y1), fill=255, width=int(hw))
    hd.ellipse((x1 - hw / 2, y1 - hw / 2, x1 + hw / 2, y1 + hw / 2), fill=255)
    paint(img, VIOLET, handle)

    paint(img, (255, 255, 255), disc(size, (lx - lr, ly - lr, lx + lr, ly + lr)))
    lens_ring = ImageChops.subtract(
        disc(size, (lx - lr - thick / 2, ly - lr - thick / 2, lx + lr + thick / 2, ly + lr + thick / 2)),
        disc(size, (lx - lr + thick / 2, ly - lr + thick / 2, lx + lr - thick / 2, ly + lr - thick / 2)),
    )
    paint(img, brand, lens_ring)

    # The eye, seen through the lens.
    ew, eh = lr * 1.45, lr * 0.85
    stroke = s * 0.022
    paint(img, INK, almond(size, lx, ly, ew + stroke * 2, eh + stroke * 2))
    paint(img, (255, 255, 255), almond(size, lx, ly, ew, eh))
    eye_white = almond(size, lx, ly, ew, eh)
    ir = eh * 0.42
    iris = ImageChops.multiply(disc(size, (lx - ir, ly - ir, lx + ir, ly + ir)), eye_white)
    paint(img, gradient(size, BLUE, VIOLET, 90), iris)
    pr = ir * 0.45
    paint(img, INK, disc(size, (lx - pr, ly - pr, lx + pr, ly + pr)))
    hr = ir * 0.22
    hx, hy = lx + ir * 0.35, ly - ir * 0.35
    paint(img, (255, 255, 255), disc(size, (hx - hr, hy - hr, hx + hr, hy + hr)), 0.9)

    out = down(img, (px, px))
    # Anti-aliasing must not leave a faint tint in the corners.
    for x, y in ((0, 0), (px - 1, 0), (0, px - 1), (px - 1, px - 1)):
        out.putpixel((x, y), (0, 0, 0, 0))
    return out


# ---------------------------------------------------------------- characters

def glyph(name: str, size: tuple[int, int], cx: float, cy: float, r: float) -> Image.Image:
    """A simple white sign per character, inside a circle of radius `r`."""
    mask = Image.new("L", size, 0)
    d = ImageDraw.Draw(mask)

    def pt(u: float, v: float) -> tuple[float, float]:
        return (cx + u * r, cy + v * r)

    if name == "ironclad":  # a shield
        d.polygon([pt(-0.7, -0.75), pt(0.7, -0.75), pt(0.7, 0.05), pt(0, 0.85), pt(-0.7, 0.05)], fill=255)
        d.polygon([pt(-0.45, -0.52), pt(0.45, -0.52), pt(0.45, 0.0), pt(0, 0.55), pt(-0.45, 0.0)], fill=0)
        d.polygon([pt(-0.12, -0.52), pt(0.12, -0.52), pt(0.12, 0.42), pt(0, 0.55), pt(-0.12, 0.42)], fill=255)
    elif name == "silent":  # a dagger
        d.polygon([pt(0, -0.9), pt(0.16, -0.55), pt(0.13, 0.3), pt(-0.13, 0.3), pt(-0.16, -0.55)], fill=255)
        d.rounded_rectangle((*pt(-0.5, 0.3), *pt(0.5, 0.44)), radius=r * 0.06, fill=255)
        d.rectangle((*pt(-0.08, 0.44), *pt(0.08, 0.78)), fill=255)
        d.ellipse((*pt(-0.14, 0.74), *pt(0.14, 0.98)), fill=255)
    elif name == "defect":  # an orb with its orbit
        d.ellipse((*pt(-0.42, -0.42), *pt(0.42, 0.42)), fill=255)
        d.ellipse((*pt(-0.22, -0.22), *pt(0.22, 0.22)), fill=0)
        d.ellipse((*pt(-0.85, -0.85), *pt(0.85, 0.85)), outline=255, width=max(1, int(r * 0.09)))
        for a in (-90, 30, 150):
            u, v = 0.85 * math.cos(math.radians(a)), 0.85 * math.sin(math.radians(a))
            d.ellipse((*pt(u - 0.14, v - 0.14), *pt(u + 0.14, v + 0.14)), fill=255)
    elif name == "regent":  # a crown
        d.polygon(
            [pt(-0.8, 0.45), pt(-0.8, -0.45), pt(-0.4, -0.05), pt(0, -0.7), pt(0.4, -0.05), pt(0.8, -0.45), pt(0.8, 0.45)],
            fill=255,
        )
        d.rectangle((*pt(-0.8, 0.55), *pt(0.8, 0.72)), fill=255)
        for u, v in ((-0.8, -0.45), (0, -0.7), (0.8, -0.45)):
            d.ellipse((*pt(u - 0.12, v - 0.12), *pt(u + 0.12, v + 0.12)), fill=255)
    elif name == "necrobinder":  # a crescent bound by a ring
        d.ellipse((*pt(-0.75, -0.75), *pt(0.75, 0.75)), fill=255)
        d.ellipse((*pt(-0.45, -0.9), *pt(0.95, 0.5)), fill=0)
        d.ellipse((*pt(-0.92, -0.92), *pt(0.92, 0.92)), outline=255, width=max(1, int(r * 0.07)))
        d.ellipse((*pt(0.28, 0.08), *pt(0.5, 0.3)), fill=255)
    else:
        raise ValueError(f"no glyph for {name}")
    return mask


def shade(c: RGB, f: float) -> RGB:
    return tuple(max(0, min(255, int(v * f))) for v in c)  # type: ignore[return-value]


def character_icon(name: str, colour: RGB, px: int = 88) -> Image.Image:
    s = px * SUPERSAMPLE
    size = (s, s)
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    full = disc(size, (0, 0, s - 1, s - 1))
    paint(img, gradient(size, shade(colour, 1.15), shade(colour, 0.6), 60), full)
    inner = disc(size, (s * 0.06, s * 0.06, s * 0.94, s * 0.94))
    paint(img, (255, 255, 255), ImageChops.subtract(full, inner), 0.25)
    paint(img, (255, 255, 255), glyph(name, size, s / 2, s / 2, s * 0.33))
    return down(img, (px, px))


def banner(name: str, colour: RGB, w: int = 460, h: int = 260) -> Image.Image:
    sw, sh = w * SUPERSAMPLE, h * SUPERSAMPLE
    size = (sw, sh)
    img = gradient(size, shade(colour, 0.25), shade(colour, 0.85), 20)

    stripes = Image.new("L", size, 0)
    sd = ImageDraw.Draw(stripes)
    step = sh // 5
    for k in range(-sh, sw + sh, step):
        sd.line((k, sh, k + sh, 0), fill=255, width=step // 4)
    paint(img, (255, 255, 255), stripes, 0.05)

    glow = disc(size, (sw * 0.5, -sh * 0.2, sw * 1.15, sh * 1.2)).filter(ImageFilter.GaussianBlur(sh * 0.12))
    paint(img, shade(colour, 1.3), glow, 0.45)
    paint(img, (255, 255, 255), glyph(name, size, sw * 0.78, sh * 0.5, sh * 0.36), 0.85)

    vignette = ImageChops.invert(disc(size, (-sw * 0.2, -sh * 0.4, sw * 1.2, sh * 1.4)).filter(ImageFilter.GaussianBlur(sh * 0.15)))
    paint(img, (0, 0, 0), vignette, 0.5)
    return down(img, (w, h))


# ---------------------------------------------------------------- output

def save_png(img: Image.Image, path: Path) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    img.save(path, "PNG", optimize=True)
    print(f"wrote {path.relative_to(FRONTEND.parent)} {img.size[0]}x{img.size[1]}")


def main() -> int:
    save_png(emblem(247), PUBLIC / "icon.png")
    for name, colour in CHARACTERS.items():
        save_png(banner(name, colour), PUBLIC / "characters" / f"banner_{name}.png")
        save_png(character_icon(name, colour), PUBLIC / "characters" / f"character_icon_{name}.png")
    keep = PUBLIC / "images" / "relics" / ".gitkeep"
    keep.parent.mkdir(parents=True, exist_ok=True)
    keep.write_bytes(b"")

    save_png(emblem(32), ICONS / "32x32.png")
    save_png(emblem(128), ICONS / "128x128.png")
    save_png(emblem(256), ICONS / "128x128@2x.png")
    save_png(emblem(512), ICONS / "512x512.png")

    ico_sizes = (16, 24, 32, 48, 64, 128, 256)
    ico = emblem(256)
    ico.save(ICONS / "icon.ico", format="ICO", sizes=[(n, n) for n in ico_sizes],
             append_images=[emblem(n) for n in ico_sizes if n != 256])
    print(f"wrote icons/icon.ico {', '.join(map(str, ico_sizes))}")

    png2icns = shutil.which("png2icns")
    if png2icns:
        tmp = ICONS / ".icns-src"
        tmp.mkdir(exist_ok=True)
        srcs = []
        for n in (16, 32, 128, 256, 512):
            p = tmp / f"{n}.png"
            emblem(n).save(p, "PNG")
            srcs.append(str(p))
        subprocess.run([png2icns, str(ICONS / "icon.icns"), *srcs], check=True, stdout=subprocess.DEVNULL)
        shutil.rmtree(tmp)
        print("wrote icons/icon.icns")
    else:
        print("png2icns not found (Debian package icnsutils): icons/icon.icns left as it is", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
