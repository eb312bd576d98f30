#!/usr/bin/env python3
"""Makes the battle's art: one skeleton file per unit kind of the roster and one per core, built
from coloured meshes with Python's standard library only.

    python3 scripts/make-art.py [--out DIR]

Every unit skeleton has the animations the battle plays: "idle", "run", "attack" (one keyed
"attack" event at the blow), "get_hit_1" (a flash and a flinch, played over the others) and
"dead_1". Their timings are the same for every kind (attack 0.6 s with the blow at 0.3 s, death
0.8 s; cores: attack 0.5 s with the blow at 0.25 s, death 1 s), because the battle waits for the
attack and death animations: other timings would change how battles play, not only how they
look. Units have the skins "ally" (blue) and "enemy" (red) for their team colours; "default"
is the ally's. A skeleton faces right; the battle mirrors enemies.

The output is the same on every run, so the committed files can be checked against a fresh run.
"""

import argparse
import json
import math
from pathlib import Path

ATTACK_DURATION = 0.6
ATTACK_BLOW = 0.3
DEATH_DURATION = 0.8
CORE_ATTACK_DURATION = 0.5
CORE_ATTACK_BLOW = 0.25
CORE_DEATH_DURATION = 1.0

# --- Colours -----------------------------------------------------------------------------------

TEAMS = {
    "ally": {"main": "2f6fe0", "light": "6aa5ff", "dark": "1c3f8a", "trim": "f2d16b"},
    "enemy": {"main": "d23a32", "light": "ff7a68", "dark": "7c1a18", "trim": "2b2b2b"},
}
SKIN = "f1c7a0"
SKIN_DARK = "d9a77f"
STEEL = "c9d1db"
STEEL_DARK = "7d8896"
IRON = "4a525e"
LEATHER = "8a5a33"
LEATHER_DARK = "5e3b21"
WOOD = "9a6a3c"
WOOD_DARK = "6b4526"
CLOTH = "d8cfb8"
BOOT = "3d2b1f"
OGRE = "7fa04a"
OGRE_DARK = "5c7a33"


def shade(hex6, k):
    """The colour hex6 with every channel times k (clamped)."""
    c = [int(hex6[i:i + 2], 16) for i in (0, 2, 4)]
    return "".join(f"{max(0, min(255, round(v * k))):02x}" for v in c)


def rgba(hex6, alpha=255):
    return f"{hex6}{alpha:02x}"


# --- Geometry ----------------------------------------------------------------------------------


def rot(points, deg, cx=0.0, cy=0.0):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


def ellipse_points(cx, cy, rx, ry, n=14, start=0.0, end=360.0):
    full = abs(end - start) >= 360
    count = n if full else n + 1
    step = (end - start) / n
    return [(cx + rx * math.cos(math.radians(start + i * step)),
             cy + ry * math.sin(math.radians(start + i * step))) for i in range(count)]


class Mesh:
    """One coloured mesh attachment put together from convex polygons, strips and arcs; every
    part has its colours per vertex."""

    def __init__(self):
        self.v, self.c, self.t = [], [], []

    def poly(self, pts, color, colors=None):
        """A convex polygon, fanned from its first point."""
        base = len(self.v)
        for i, p in enumerate(pts):
            self.v.append(p)
            self.c.append(colors[i] if colors else color)
        for i in range(1, len(pts) - 1):
            self.t += [base, base + i, base + i + 1]
        return self

    def quad(self, a, b, c, d, color, colors=None):
        return self.poly([a, b, c, d], color, colors)

    def rect(self, x0, y0, x1, y1, color, top=None):
        """An axis-aligned rectangle; with top, a vertical gradient from color to top."""
        cols = [color, color, top, top] if top else None
        return self.poly([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], color, cols)

    def ellipse(self, cx, cy, rx, ry, color, n=14, edge=None):
        """An ellipse; with edge, the rim has that colour and the centre color."""
        base = len(self.v)
        self.v.append((cx, cy))
        self.c.append(color)
        for p in ellipse_points(cx, cy, rx, ry, n):
            self.v.append(p)
            self.c.append(edge or color)
        for i in range(n):
            self.t += [base, base + 1 + i, base + 1 + (i + 1) % n]
        return self

    def strip(self, left, right, color, colors=None):
        """A band between two point lines of equal length (a blade, a bow, a tail)."""
        base = len(self.v)
        n = len(left)
        for i in range(n):
            self.v.append(left[i])
            self.c.append(colors[i] if colors else color)
        for i in range(n):
            self.v.append(right[i])
            self.c.append(colors[i] if colors else color)
        for i in range(n - 1):
            self.t += [base + i, base + n + i, base + n + i + 1, base + i, base + n + i + 1, base + i + 1]
        return self

    def line(self, a, b, width, color):
        """A straight bar of a width from a to b."""
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy) or 1
        nx, ny = -dy / length * width / 2, dx / length * width / 2
        return self.quad((a[0] + nx, a[1] + ny), (a[0] - nx, a[1] - ny),
                         (b[0] - nx, b[1] - ny), (b[0] + nx, b[1] + ny), color)

    def arc(self, cx, cy, r, width, start, end, color, n=10):
        inner = ellipse_points(cx, cy, r - width / 2, r - width / 2, n, start, end)
        outer = ellipse_points(cx, cy, r + width / 2, r + width / 2, n, start, end)
        return self.strip(inner, outer, color)

    def rotated(self, deg, cx=0.0, cy=0.0):
        self.v = rot(self.v, deg, cx, cy)
        return self

    def moved(self, dx, dy):
        self.v = [(x + dx, y + dy) for x, y in self.v]
        return self

    def json(self):
        return {"type": "mesh",
                "vertices": [round(q, 2) for p in self.v for q in p],
                "triangles": self.t,
                "colors": [rgba(c) if len(c) == 6 else c for c in self.c]}


# --- Skeleton builder --------------------------------------------------------------------------


class Skeleton:
    def __init__(self, name):
        self.name = name
        self.bones, self.slots = [], []
        self.skins = {"default": {}}
        self.animations = {}

    def bone(self, name, parent="root", x=0, y=0, rotation=0, length=0, scale=None):
        b = {"name": name}
        if name != "root":
            b["parent"] = parent
        for key, value in (("x", x), ("y", y), ("rotation", rotation), ("length", length)):
            if value:
                b[key] = round(value, 2)
        if scale:
            b["scaleX"], b["scaleY"] = scale
        self.bones.append(b)

    def slot(self, name, bone, attachment=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        self.slots.append(s)

    def attach(self, slot, name, mesh, skin="default"):
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = mesh.json() if isinstance(mesh, Mesh) else mesh

    def team(self, slot, name, make):
        """A team-coloured attachment: make(team colours) for the ally (also the default) and the
        enemy skins."""
        self.attach(slot, name, make(TEAMS["ally"]))
        for team in TEAMS:
            self.attach(slot, name, make(TEAMS[team]), team)

    def slot_names(self):
        return [s["name"] for s in self.slots]

    def json(self):
        return {"name": self.name, "bones": self.bones, "slots": self.slots, "skins": self.skins,
                "events": {"attack": {}}, "animations": self.animations}


def keys(*pairs, field="angle"):
    """Keys from (time, value) pairs; a value of None leaves the setup value."""
    out = []
    for t, v in pairs:
        k = {"time": round(t, 3)}
        if v is not None:
            if field == "xy":
                k["x"], k["y"] = v
            else:
                k[field] = v
        out.append(k)
    return out


def rotate(*pairs):
    return {"rotate": keys(*pairs)}


def translate(*pairs):
    return {"translate": keys(*pairs, field="xy")}


def merge(*parts):
    out = {}
    for p in parts:
        out.update(p)
    return out


def flash_and_fade(sk, hit_slots):
    """get_hit_1 and the fade of dead_1, for every slot of the skeleton."""
    hit = {}
    fade = {}
    for s in sk.slot_names():
        if s in hit_slots:
            hit[s] = {"color": [{"time": 0, "color": "ff7070ff"}, {"time": 0.12, "color": "ffc0c0ff"},
                                {"time": 0.3, "color": "ffffffff"}]}
        fade[s] = {"color": [{"time": 0.45, "color": "ffffffff"},
                             {"time": DEATH_DURATION, "color": "ffffff00"}]}
    return hit, fade


def shadow(sk, rx):
    sk.slot("shadow", "root", "shadow")
    sk.attach("shadow", "shadow", Mesh().ellipse(0, 0, rx, rx * 0.24, "00000058", 16, "00000000"))


# --- Humanoid kinds ----------------------------------------------------------------------------


def humanoid(name, p):
    """A fighter on two legs. p holds its proportions, clothes, gear and attack style."""
    sk = Skeleton(name)
    s = p.get("size", 1.0)
    leg, torso_h, tw, head_r, arm = (p["leg"] * s, p["torso"] * s, p["width"] * s, p["head"] * s,
                                     p["arm"] * s)
    sk.bone("root")
    sk.bone("hip", "root", y=leg)
    sk.bone("torso", "hip", length=torso_h)
    sk.bone("head", "torso", y=torso_h + head_r * 0.55)
    sk.bone("arm_back", "torso", x=-tw * 0.15, y=torso_h - 5 * s, rotation=p.get("rest_back", -10))
    sk.bone("hand_back", "arm_back", y=-arm)
    sk.bone("arm_front", "torso", x=tw * 0.15, y=torso_h - 5 * s, rotation=p.get("rest_front", 20))
    sk.bone("hand", "arm_front", y=-arm)
    sk.bone("leg_back", "hip", x=-tw * 0.22)
    sk.bone("leg_front", "hip", x=tw * 0.22)

    shadow(sk, tw * 1.3 + 8)
    legw = p.get("legw", 11) * s
    skin = p.get("skin", SKIN)
    skin_d = shade(skin, 0.82)

    def leg_mesh(dark):
        k = 0.8 if dark else 1.0
        m = Mesh()
        m.quad((-legw / 2, 0), (legw / 2, 0), (legw / 2 - 1, -leg + 6 * s), (-legw / 2 + 1, -leg + 6 * s),
               shade(p["legs"], k))
        m.poly([(-legw / 2, -leg + 8 * s), (legw / 2 + 1, -leg + 8 * s), (legw / 2 + 6 * s, -leg + 1),
                (legw / 2 + 6 * s, -leg), (-legw / 2, -leg)], shade(BOOT, k))
        return m

    sk.slot("leg_back", "leg_back", "leg")
    sk.attach("leg_back", "leg", leg_mesh(True))

    def arm_mesh(dark):
        k = 0.8 if dark else 1.0
        aw = p.get("armw", 9) * s
        m = Mesh()
        m.quad((-aw / 2, 2), (aw / 2, 2), (aw / 2 - 1, -arm * 0.55), (-aw / 2 + 1, -arm * 0.55),
               shade(p.get("sleeve", p["body"]), k))
        m.quad((-aw / 2 + 1, -arm * 0.55), (aw / 2 - 1, -arm * 0.55), (aw / 2 - 1.5, -arm + 2),
               (-aw / 2 + 1.5, -arm + 2), shade(p.get("forearm", skin), k))
        m.ellipse(0, -arm, aw * 0.55, aw * 0.55, shade(skin, k), 10)
        return m

    sk.slot("arm_back", "arm_back", "arm")
    sk.attach("arm_back", "arm", arm_mesh(True))
    for item in p.get("back_items", []):
        item(sk, s, torso_h, tw)

    # Torso: body colour with a team tabard over it.
    sk.slot("torso", "torso", "torso")
    body = Mesh()
    belly = p.get("belly", 0) * s
    body.poly([(-tw / 2, 0), (tw / 2 + belly * 0.3, 0), (tw / 2 + belly, torso_h * 0.45),
               (tw / 2 + 2 * s, torso_h), (-tw / 2 - 2 * s, torso_h), (-tw / 2 - 1, torso_h * 0.4)],
              p["body"], [shade(p["body"], 0.8), shade(p["body"], 0.8), p["body"],
                          shade(p["body"], 1.15), shade(p["body"], 1.1), shade(p["body"], 0.9)])
    sk.attach("torso", "torso", body)
    sk.slot("tabard", "torso", "tabard")
    tab = p.get("tabard", "vest")

    def tabard(team):
        m = Mesh()
        if tab == "vest":
            m.poly([(-tw * 0.36, -4 * s), (tw * 0.36, -4 * s), (tw * 0.34, torso_h * 0.92),
                    (-tw * 0.34, torso_h * 0.92)], team["main"],
                   [team["dark"], team["dark"], team["light"], team["light"]])
            m.rect(-tw * 0.1, torso_h * 0.35, tw * 0.1, torso_h * 0.7, team["trim"])
        elif tab == "sash":
            m.line((-tw * 0.45, torso_h * 0.15), (tw * 0.45, torso_h * 0.95), 7 * s, team["main"])
        elif tab == "paint":
            m.line((-tw * 0.3, torso_h * 0.8), (tw * 0.2, torso_h * 0.35), 5 * s, team["main"])
            m.line((-tw * 0.1, torso_h * 0.85), (tw * 0.4, torso_h * 0.45), 5 * s, team["main"])
        elif tab == "coat":
            m.poly([(-tw * 0.5, -10 * s), (tw * 0.5, -10 * s), (tw * 0.45, torso_h * 0.95),
                    (-tw * 0.45, torso_h * 0.95)], team["main"],
                   [team["dark"], team["dark"], team["main"], team["main"]])
            for i in range(3):
                m.ellipse(tw * 0.12, torso_h * (0.25 + 0.22 * i), 1.8 * s, 1.8 * s, team["trim"], 6)
        return m

    sk.team("tabard", "tabard", tabard)
    sk.slot("belt", "torso", "belt")
    sk.attach("belt", "belt", Mesh().rect(-tw / 2 - 1, 1 * s, tw / 2 + 1 + belly * 0.3, 6 * s,
                                          p.get("belt", LEATHER_DARK)))
    for item in p.get("torso_items", []):
        item(sk, s, torso_h, tw)

    # Head with its headgear.
    sk.slot("head", "head", "head")
    h = Mesh()
    h.ellipse(0, 0, head_r, head_r * 1.05, skin, 16, skin_d)
    h.ellipse(head_r * 0.55, head_r * 0.1, head_r * 0.14, head_r * 0.18, "2a2a2a", 8)  # eye
    h.poly([(head_r * 0.9, 0), (head_r * 1.18, -head_r * 0.22), (head_r * 0.85, -head_r * 0.3)], skin_d)
    sk.attach("head", "head", h)
    sk.slot("headgear", "head", "headgear")
    p["headgear"](sk, head_r)

    sk.slot("leg_front", "leg_front", "leg")
    sk.attach("leg_front", "leg", leg_mesh(False))
    for item in p.get("front_items", []):
        item(sk, s, torso_h, tw)
    sk.slot("weapon", "hand", "weapon")
    p["weapon"](sk, s)
    sk.slot("arm_front", "arm_front", "arm")
    sk.attach("arm_front", "arm", arm_mesh(False))
    for item in p.get("over_items", []):
        item(sk, s, torso_h, tw)

    swing = p.get("arm_swing", 25)
    sk.animations["idle"] = {"duration": 1.2, "bones": {
        "hip": translate((0, None), (0.6, (0, -1.5 * s)), (1.2, None)),
        "torso": rotate((0, None), (0.6, 2), (1.2, None)),
        "head": rotate((0, None), (0.6, -3), (1.2, None)),
        "arm_front": rotate((0, None), (0.6, 4), (1.2, None)),
        "arm_back": rotate((0, None), (0.6, -4), (1.2, None))}}
    run_speed = p.get("run", 0.6)
    sk.animations["run"] = {"duration": run_speed, "bones": {
        "hip": translate((0, None), (run_speed / 4, (0, 3 * s)), (run_speed / 2, None),
                         (run_speed * 3 / 4, (0, 3 * s)), (run_speed, None)),
        "torso": rotate((0, -8), (run_speed, -8)),
        "head": rotate((0, 6), (run_speed, 6)),
        "leg_front": rotate((0, 32), (run_speed / 2, -32), (run_speed, 32)),
        "leg_back": rotate((0, -32), (run_speed / 2, 32), (run_speed, -32)),
        "arm_front": rotate((0, -swing), (run_speed / 2, swing), (run_speed, -swing)),
        "arm_back": rotate((0, swing), (run_speed / 2, -swing), (run_speed, swing))}}
    attack = p["attack"](s)
    attack.setdefault("events", [{"time": ATTACK_BLOW, "name": "attack"}])
    attack["duration"] = ATTACK_DURATION
    sk.animations["attack"] = attack
    hit_slots = [n for n in sk.slot_names() if n != "shadow"]
    hit, fade = flash_and_fade(sk, hit_slots)
    sk.animations["get_hit_1"] = {"duration": 0.3, "bones": {
        "torso": rotate((0, 9), (0.3, None)), "head": rotate((0, 12), (0.3, None))}, "slots": hit}
    fall = p.get("fall", 1)
    death_slots = dict(fade)
    death_slots["weapon"] = merge(fade.get("weapon", {}), {"attachment": [{"time": 0.2, "name": None}]})
    sk.animations["dead_1"] = {"duration": DEATH_DURATION, "bones": {
        "hip": merge(rotate((0, None), (0.45, 82 * fall)),
                     translate((0, None), (0.45, (-14 * s * fall, -leg * 0.8)))),
        "head": rotate((0, None), (0.45, 14)),
        "arm_front": rotate((0, None), (0.3, 60)),
        "leg_front": rotate((0, None), (0.45, -20))}, "slots": death_slots}
    return sk


# Headgear ----------------------------------------------------------------------------------


def helmet_plumed(sk, r):
    sk.attach("headgear", "headgear", Mesh()
              .poly(ellipse_points(0, r * 0.05, r * 1.12, r * 1.1, 12, 0, 180), STEEL)
              .rect(-r * 1.2, -r * 0.02, r * 1.2, r * 0.18, STEEL_DARK)
              .rect(r * 0.2, -r * 0.5, r * 0.35, r * 0.05, STEEL_DARK))
    sk.slot("plume", "head", "plume")
    sk.team("plume", "plume", lambda t: Mesh().strip(
        ellipse_points(0, r * 0.4, r * 0.75, r * 0.95, 6, 160, 20),
        ellipse_points(0, r * 0.4, r * 1.15, r * 1.45, 6, 160, 20), t["main"]))


def hood(sk, r):
    sk.attach("headgear", "headgear", Mesh()
              .poly([(-r * 1.25, -r * 0.9), (-r * 1.15, r * 0.6), (-r * 0.2, r * 1.3),
                     (r * 0.8, r * 0.9), (r * 1.1, r * 0.2), (r * 0.35, r * 0.3), (-r * 0.3, -r * 0.2)],
                    "3f6b34", ["2e4f26", "3f6b34", "4d7f40", "4d7f40", "3f6b34", "3f6b34", "2e4f26"])
              .poly([(-r * 0.2, r * 1.3), (-r * 1.0, r * 1.55), (-r * 0.6, r * 0.9)], "2e4f26"))


def great_helm(sk, r):
    m = Mesh()
    m.poly([(-r * 1.1, -r * 0.8), (r * 1.15, -r * 0.8), (r * 1.15, r * 0.7), (r * 0.6, r * 1.15),
            (-r * 0.6, r * 1.15), (-r * 1.1, r * 0.7)], STEEL,
           [STEEL_DARK, STEEL_DARK, STEEL, "e8edf2", "e8edf2", STEEL])
    m.rect(r * 0.15, r * 0.05, r * 1.15, r * 0.2, "20242a")
    m.rect(-r * 0.08, -r * 0.8, r * 0.08, r * 1.15, STEEL_DARK)
    sk.attach("headgear", "headgear", m)
    sk.slot("plume", "head", "plume")
    sk.team("plume", "plume", lambda t: Mesh().rect(-r * 0.2, r * 1.1, r * 0.2, r * 1.8, t["main"], t["light"]))


def sallet(sk, r):
    m = Mesh()
    m.poly([(-r * 1.5, r * 0.1), (-r * 0.9, r * 1.05), (r * 0.5, r * 1.1), (r * 1.15, r * 0.45),
            (r * 1.15, r * 0.1)], STEEL_DARK, [IRON, STEEL_DARK, STEEL, STEEL, STEEL_DARK])
    m.rect(r * 0.3, r * 0.05, r * 1.18, r * 0.18, "20242a")
    sk.attach("headgear", "headgear", m)


def grenadier_cap(sk, r):
    sk.attach("headgear", "headgear", Mesh()
              .poly([(-r * 0.95, r * 0.35), (r * 0.95, r * 0.35), (r * 0.55, r * 2.2), (-r * 0.55, r * 2.1)],
                    "2b2b33", ["2b2b33", "2b2b33", "45454f", "45454f"]))
    sk.slot("plume", "head", "plume")
    sk.team("plume", "plume", lambda t: Mesh()
            .rect(-r * 0.95, r * 0.3, r * 0.95, r * 0.65, t["main"])
            .ellipse(r * 0.1, r * 2.25, r * 0.28, r * 0.28, t["trim"], 8))


def ogre_head(sk, r):
    m = Mesh()
    m.poly([(r * 0.55, -r * 0.55), (r * 0.7, -r * 0.05), (r * 0.6, -r * 0.6)], "f5f0dc")  # tusk
    m.rect(-r * 0.3, r * 0.35, r * 0.9, r * 0.5, OGRE_DARK)  # brow
    m.ellipse(-r * 0.95, r * 0.1, r * 0.25, r * 0.35, OGRE_DARK, 8)  # ear
    sk.attach("headgear", "headgear", m)


# Weapons, in the hand bone's space: the arm hangs down at rotation 0 ---------------------------


def sword(sk, s):
    blade = Mesh()
    blade.strip([(0, 3 * s), (46 * s, 2.6 * s)], [(0, -3 * s), (52 * s, 0)], STEEL,
                [STEEL, "f4f7fa"])
    blade.rect(-3 * s, -8 * s, 2 * s, 8 * s, "b08d3c")
    blade.rect(-10 * s, -2 * s, -2 * s, 2 * s, LEATHER_DARK)
    sk.attach("weapon", "weapon", blade.rotated(-60))


def mace(sk, s):
    m = Mesh().line((-8 * s, 0), (34 * s, 0), 4 * s, WOOD_DARK)
    m.ellipse(36 * s, 0, 8 * s, 8 * s, IRON, 8, STEEL_DARK)
    for a in range(0, 360, 60):
        x, y = 36 * s + 9 * s * math.cos(math.radians(a)), 9 * s * math.sin(math.radians(a))
        m.ellipse(x, y, 2.2 * s, 2.2 * s, STEEL, 5)
    sk.attach("weapon", "weapon", m.rotated(-50))


def bow(sk, s):
    # Drawn upright in front of the hand when the arm points forward (rotation 90).
    outer = ellipse_points(-14 * s, 0, 26 * s, 36 * s, 10, -70, 70)
    inner = ellipse_points(-14 * s, 0, 22 * s, 34 * s, 10, -70, 70)
    m = Mesh().strip(inner, outer, WOOD, [WOOD_DARK] + [WOOD] * 9 + [WOOD_DARK])
    m.line(outer[0], outer[-1], 1.2 * s, "eeeeee")
    m.rect(-2 * s, -4 * s, 3 * s, 4 * s, LEATHER_DARK)
    sk.attach("weapon", "weapon", m.rotated(-90))
    # The nocked arrow, shown while the string is drawn.
    sk.slot("nock", "hand_back", None)
    arrow = Mesh().line((-4 * s, 0), (36 * s, 0), 2 * s, WOOD)
    arrow.poly([(36 * s, 3 * s), (43 * s, 0), (36 * s, -3 * s)], STEEL)
    arrow.poly([(-4 * s, 0), (2 * s, 3 * s), (4 * s, 0), (2 * s, -3 * s)], "e8e8e8")
    sk.attach("nock", "arrow", arrow.rotated(-90))


def crossbow(sk, s):
    # Level when the arm points forward (rotation 90 in the setup plus animation).
    m = Mesh().rect(-10 * s, -2.5 * s, 30 * s, 2.5 * s, WOOD_DARK)
    m.strip(ellipse_points(22 * s, 0, 8 * s, 18 * s, 6, -90, 90),
            ellipse_points(22 * s, 0, 11 * s, 19 * s, 6, -90, 90), IRON)
    m.line((22 * s, -19 * s), (14 * s, 0), 1 * s, "dddddd").line((14 * s, 0), (22 * s, 19 * s), 1 * s, "dddddd")
    m.rect(6 * s, 2.5 * s, 24 * s, 4.5 * s, STEEL)  # the bolt
    m.rect(-6 * s, -2.5 * s, -2 * s, -9 * s, WOOD_DARK)
    sk.attach("weapon", "weapon", m.rotated(-90))


def bomb(sk, s):
    m = Mesh().ellipse(4 * s, 0, 8 * s, 8 * s, "3a3a44", 12, "22222a")
    m.ellipse(2 * s, 3 * s, 2.5 * s, 2 * s, "8a8a99", 6)
    m.line((4 * s, 8 * s), (8 * s, 13 * s), 2 * s, "c9b27a")
    m.ellipse(9 * s, 14.5 * s, 3.2 * s, 3.2 * s, "ffd35a", 8, "ff7b1c")
    sk.attach("weapon", "weapon", m)


def club(sk, s):
    m = Mesh().poly([(-8 * s, -3 * s), (-8 * s, 3 * s), (40 * s, 8 * s), (46 * s, 0), (40 * s, -8 * s)], WOOD,
                    [WOOD_DARK, WOOD_DARK, WOOD, WOOD, WOOD_DARK])
    for x in (20, 30, 39):
        m.poly([(x * s, 5 * s), (x * s + 3 * s, 12 * s), (x * s + 5 * s, 5 * s)], "d8d8d0")
        m.poly([(x * s, -5 * s), (x * s + 3 * s, -12 * s), (x * s + 5 * s, -5 * s)], "d8d8d0")
    sk.attach("weapon", "weapon", m.rotated(-55))


# Gear on the body ------------------------------------------------------------------------------


def buckler(sk, s, torso_h, tw):
    sk.slot("shield", "hand_back", "shield")
    sk.team("shield", "shield", lambda t: Mesh()
            .ellipse(8 * s, 2 * s, 14 * s, 14 * s, t["main"], 14, t["dark"])
            .ellipse(8 * s, 2 * s, 4 * s, 4 * s, STEEL, 8, STEEL_DARK))


def tower_shield(sk, s, torso_h, tw):
    sk.slot("shield", "hand_back", "shield")

    def make(t):
        m = Mesh()
        m.poly([(6 * s, -30 * s), (20 * s, -38 * s), (20 * s, 44 * s), (6 * s, 38 * s)], STEEL_DARK)
        m.poly([(12 * s, -32 * s), (30 * s, -40 * s), (30 * s, 46 * s), (12 * s, 40 * s)], t["main"],
               [t["dark"], t["dark"], t["light"], t["main"]])
        m.rect(19 * s, -20 * s, 23 * s, 26 * s, t["trim"])
        m.rect(14 * s, 2 * s, 28 * s, 6 * s, t["trim"])
        return m

    sk.team("shield", "shield", make)


def quiver(sk, s, torso_h, tw):
    sk.slot("quiver", "torso", "quiver")
    m = Mesh().quad((-tw * 0.7, torso_h * 0.1), (-tw * 0.35, torso_h * 0.05), (-tw * 0.1, torso_h * 1.05),
                    (-tw * 0.45, torso_h * 1.1), LEATHER)
    for i in range(3):
        x0 = -tw * 0.4 + i * 3 * s
        m.line((x0, torso_h * 1.05), (x0 + 3 * s, torso_h * 1.3), 2.5 * s, "e8e8e8")
    sk.attach("quiver", "quiver", m)


def pots(sk, s, torso_h, tw):
    sk.slot("bandolier", "torso", "bandolier")
    m = Mesh().line((-tw * 0.5, torso_h * 0.95), (tw * 0.5, torso_h * 0.1), 4 * s, LEATHER_DARK)
    for i in range(3):
        x = -tw * 0.3 + i * tw * 0.3
        y = torso_h * (0.8 - 0.28 * i)
        m.ellipse(x, y, 3.5 * s, 3.5 * s, "3a3a44", 8)
    sk.attach("bandolier", "bandolier", m)


def loincloth(sk, s, torso_h, tw):
    sk.slot("cloth", "torso", "cloth")
    sk.team("cloth", "cloth", lambda t: Mesh().poly(
        [(-tw * 0.45, 4 * s), (tw * 0.55, 4 * s), (tw * 0.3, -16 * s), (-tw * 0.3, -14 * s)], t["main"],
        [t["main"], t["main"], t["dark"], t["dark"]]))


# Attacks ----------------------------------------------------------------------------------------


def swing_attack(windup=-150, blow=65):
    def make(s):
        return {"bones": {
            "arm_front": rotate((0, None), (0.2, windup), (ATTACK_BLOW, blow), (0.45, blow - 10), (0.6, None)),
            "torso": rotate((0, None), (0.2, 8), (ATTACK_BLOW, -12), (0.6, None)),
            "hip": translate((0, None), (0.2, (-3 * s, 0)), (ATTACK_BLOW, (5 * s, 0)), (0.6, None))}}
    return make


def bash_attack(s):
    return {"bones": {
        "arm_back": rotate((0, None), (0.2, 40), (ATTACK_BLOW, 70), (0.5, 50), (0.6, None)),
        "arm_front": rotate((0, None), (0.2, -120), (ATTACK_BLOW + 0.04, 50), (0.6, None)),
        "torso": rotate((0, None), (0.2, 6), (ATTACK_BLOW, -14), (0.6, None)),
        "hip": translate((0, None), (0.2, (-4 * s, 0)), (ATTACK_BLOW, (10 * s, 0)), (0.6, None))}}


def bow_attack(s):
    return {"bones": {
        "arm_front": rotate((0, None), (0.1, 70), (0.45, 70), (0.6, None)),
        "arm_back": rotate((0, None), (0.1, 95), (0.28, 70), (ATTACK_BLOW, 105), (0.5, 90), (0.6, None)),
        "torso": rotate((0, None), (0.1, 3), (0.6, None))},
        "slots": {"nock": {"attachment": [{"time": 0.05, "name": "arrow"}, {"time": ATTACK_BLOW, "name": None}]}}}


def crossbow_attack(s):
    return {"bones": {
        "arm_front": rotate((0, None), (0.15, 8), (ATTACK_BLOW, 8), (ATTACK_BLOW + 0.05, 22), (0.6, None)),
        "arm_back": rotate((0, None), (0.15, 10), (0.6, None)),
        "torso": rotate((0, None), (ATTACK_BLOW, None), (ATTACK_BLOW + 0.05, 7), (0.6, None)),
        "hip": translate((0, None), (ATTACK_BLOW, None), (ATTACK_BLOW + 0.05, (-4 * s, 0)), (0.6, None))}}


def throw_attack(s):
    return {"bones": {
        "arm_front": rotate((0, None), (0.22, -160), (ATTACK_BLOW, 60), (0.45, 40), (0.6, None)),
        "torso": rotate((0, None), (0.22, 12), (ATTACK_BLOW, -14), (0.6, None))},
        "slots": {"weapon": {"attachment": [{"time": 0, "name": "weapon"}, {"time": ATTACK_BLOW, "name": None},
                                            {"time": 0.55, "name": "weapon"}]}}}


def smash_attack(s):
    return {"bones": {
        "arm_front": rotate((0, None), (0.22, -165), (ATTACK_BLOW, 75), (0.45, 70), (0.6, None)),
        "arm_back": rotate((0, None), (0.22, -60), (ATTACK_BLOW, 40), (0.6, None)),
        "torso": rotate((0, None), (0.22, 14), (ATTACK_BLOW, -20), (0.45, -18), (0.6, None)),
        "hip": translate((0, None), (0.22, (0, 4 * s)), (ATTACK_BLOW, (8 * s, -6 * s)), (0.6, None))}}


HUMANOIDS = {
    "footman": dict(leg=44, torso=40, width=24, head=12, arm=27, body=STEEL_DARK, legs="5b4a3a",
                    tabard="vest", headgear=helmet_plumed, weapon=sword, front_items=[buckler],
                    attack=swing_attack()),
    "archer": dict(leg=46, torso=38, width=20, head=11.5, arm=28, body="7b6245", legs="4f5d3a",
                   sleeve="6b5339", tabard="sash", headgear=hood, weapon=bow, back_items=[quiver],
                   attack=bow_attack, rest_front=30),
    "shieldbearer": dict(leg=44, torso=44, width=30, head=12.5, arm=28, body=IRON, legs="4a4a52",
                         sleeve=STEEL_DARK, forearm=STEEL_DARK, legw=13, armw=11, tabard="vest",
                         headgear=great_helm, weapon=mace, over_items=[tower_shield], attack=bash_attack,
                         rest_back=30, size=1.08, arm_swing=12, fall=0.8),
    "crossbowman": dict(leg=45, torso=40, width=24, head=12, arm=27, body="a89a78", legs="514538",
                        sleeve="978a6a", tabard="coat", headgear=sallet, weapon=crossbow,
                        attack=crossbow_attack, rest_front=82, rest_back=70, arm_swing=6),
    "grenadier": dict(leg=45, torso=40, width=23, head=12, arm=27, body="4a4f5e", legs="3c3f4a",
                      sleeve="4a4f5e", tabard="coat", headgear=grenadier_cap, weapon=bomb,
                      torso_items=[pots], attack=throw_attack),
    "ogre": dict(leg=40, torso=52, width=44, head=15, arm=46, body=OGRE, legs=LEATHER_DARK,
                 sleeve=OGRE, forearm=OGRE, skin=OGRE, legw=20, armw=17, belly=12, tabard="paint",
                 headgear=ogre_head, weapon=club, front_items=[loincloth], attack=smash_attack,
                 size=1.45, run=0.8, arm_swing=18),
}


# --- The rider ----------------------------------------------------------------------------------


def rider(name):
    sk = Skeleton(name)
    sk.bone("root")
    sk.bone("body", "root", y=50)
    sk.bone("neck", "body", x=30, y=6, rotation=45)
    sk.bone("horse_head", "neck", x=24, rotation=-55)
    sk.bone("tail", "body", x=-34, y=4, rotation=-30)
    for leg, x in (("leg_bl", -24), ("leg_fl", 24), ("leg_br", -20), ("leg_fr", 28)):
        sk.bone(leg, "body", x=x, y=-6)
    sk.bone("hip", "body", x=-4, y=14)
    sk.bone("torso", "hip", length=34)
    sk.bone("head", "torso", y=40)
    sk.bone("arm_back", "torso", x=-2, y=30, rotation=40)
    sk.bone("arm_front", "torso", x=3, y=30, rotation=70)
    sk.bone("hand", "arm_front", y=-24)
    sk.bone("lance", "hand")
    shadow(sk, 52)
    coat, coat_d = "8b5a2b", "6a4420"

    def horse_leg(dark):
        k = 0.78 if dark else 1.0
        m = Mesh().quad((-5, 2), (5, 2), (3.5, -40), (-3.5, -40), shade(coat, k))
        m.rect(-4.5, -50, 4.5, -40, shade("2b2019", k))
        return m

    for leg in ("leg_bl", "leg_fl"):
        sk.slot(leg, leg, "leg")
        sk.attach(leg, "leg", horse_leg(True))
    sk.slot("tail", "tail", "tail")
    sk.attach("tail", "tail", Mesh().strip([(0, 3), (-10, 0), (-18, -10), (-20, -26)],
                                           [(0, -3), (-4, -6), (-10, -16), (-14, -30)], "3a2a1c"))
    sk.slot("body", "body", "body")
    sk.attach("body", "body", Mesh().ellipse(0, 0, 38, 17, coat, 18, coat_d)
              .ellipse(-6, 6, 20, 7, shade(coat, 1.12), 10))
    sk.slot("neck", "neck", "neck")
    sk.attach("neck", "neck", Mesh().quad((-8, -6), (8, -8), (9, 26), (-5, 24), coat, [coat_d, coat, coat, coat_d])
              .strip([(-5, 24), (-9, 12), (-10, 0)], [(-1, 27), (-4, 13), (-5, -2)], "3a2a1c"))
    sk.slot("horse_head", "horse_head", "head")
    sk.attach("horse_head", "head", Mesh().poly([(-6, -5), (4, -9), (22, -6), (24, 2), (4, 9), (-6, 6)], coat,
                                                [coat_d, coat, coat, shade(coat, 0.9), coat, coat_d])
              .ellipse(6, 3, 1.8, 1.8, "1a1a1a", 6).poly([(-4, 8), (-2, 15), (1, 8)], coat_d))
    sk.slot("saddle", "body", "saddle")
    sk.team("saddle", "saddle", lambda t: Mesh()
            .poly([(-22, 4), (12, 4), (16, -14), (-26, -14)], t["main"], [t["light"], t["light"], t["dark"], t["dark"]])
            .rect(-26, -15, 16, -12, t["trim"]))
    # The rider.
    sk.slot("arm_back", "arm_back", "arm")
    sk.attach("arm_back", "arm", Mesh().quad((-4, 2), (4, 2), (3, -24), (-3, -24), shade(STEEL_DARK, 0.8))
              .ellipse(0, -24, 4, 4, shade(SKIN, 0.8), 8))
    sk.slot("torso", "torso", "torso")
    sk.attach("torso", "torso", Mesh().poly([(-10, 0), (10, 0), (11, 34), (-11, 34)], STEEL_DARK,
                                            [IRON, IRON, STEEL, STEEL]))
    sk.slot("tabard", "torso", "tabard")
    sk.team("tabard", "tabard", lambda t: Mesh().poly([(-8, -2), (8, -2), (8, 30), (-8, 30)], t["main"],
                                                      [t["dark"], t["dark"], t["light"], t["light"]]))
    sk.slot("rider_leg", "hip", "leg")
    sk.attach("rider_leg", "leg", Mesh().quad((-2, 4), (8, 6), (14, -16), (6, -18), "4a3e33")
              .quad((6, -18), (14, -16), (12, -34), (5, -34), BOOT))
    sk.slot("head", "head", "head")
    sk.attach("head", "head", Mesh().ellipse(0, 0, 11, 11.5, SKIN, 14, SKIN_DARK).ellipse(6, 1, 1.6, 2, "2a2a2a", 6))
    sk.slot("headgear", "head", "headgear")
    helmet = Mesh().poly(ellipse_points(0, 1, 12.5, 13, 10, 0, 180), STEEL).rect(-13, 0, 13, 2.5, STEEL_DARK)
    helmet.poly([(0, 13), (2, 22), (4, 12)], STEEL_DARK)
    sk.attach("headgear", "headgear", helmet)
    sk.slot("lance", "lance", "lance")
    lance = Mesh().line((-30, 0), (78, 0), 4, WOOD)
    lance.poly([(78, 4), (96, 0), (78, -4)], STEEL)
    lance.poly([(14, -4), (20, -9), (20, 9), (14, 4)], STEEL_DARK)
    sk.attach("lance", "lance", lance.rotated(-60))
    sk.slot("pennant", "lance", "pennant")
    sk.team("pennant", "pennant", lambda t: Mesh()
            .poly([(62, 2), (74, 2), (66, 14)], t["main"]).poly([(52, 2), (62, 2), (56, 12)], t["light"])
            .rotated(-60))
    sk.slot("arm_front", "arm_front", "arm")
    sk.attach("arm_front", "arm", Mesh().quad((-4, 2), (4, 2), (3, -24), (-3, -24), STEEL_DARK)
              .ellipse(0, -24, 4.2, 4.2, SKIN, 8))
    for leg in ("leg_br", "leg_fr"):
        sk.slot(leg, leg, "leg")
        sk.attach(leg, "leg", horse_leg(False))

    sk.animations["idle"] = {"duration": 1.6, "bones": {
        "body": translate((0, None), (0.8, (0, -1.5)), (1.6, None)),
        "neck": rotate((0, None), (0.8, -6), (1.6, None)),
        "tail": rotate((0, None), (0.8, 12), (1.6, None)),
        "torso": rotate((0, None), (0.8, 2), (1.6, None))}}
    g = 0.5  # a gallop stride
    sk.animations["run"] = {"duration": g, "bones": {
        "body": merge(translate((0, None), (g / 4, (0, 5)), (g / 2, None), (g * 3 / 4, (0, 5)), (g, None)),
                      rotate((0, -3), (g / 2, 3), (g, -3))),
        "leg_fl": rotate((0, 40), (g / 2, -35), (g, 40)), "leg_fr": rotate((0, 20), (g / 2, -45), (g, 20)),
        "leg_bl": rotate((0, -40), (g / 2, 35), (g, -40)), "leg_br": rotate((0, -20), (g / 2, 45), (g, -20)),
        "neck": rotate((0, -12), (g / 2, 4), (g, -12)),
        "tail": rotate((0, 30), (g, 30)),
        "torso": rotate((0, -10), (g, -10))}}
    sk.animations["attack"] = {"duration": ATTACK_DURATION, "bones": {
        "arm_front": merge(rotate((0, None), (0.2, 0), (ATTACK_BLOW, 20), (0.6, None)),
                           translate((0, None), (0.2, (-10, 0)), (ATTACK_BLOW, (14, 0)), (0.45, (10, 0)), (0.6, None))),
        "lance": rotate((0, None), (0.2, 45), (ATTACK_BLOW, 55), (0.45, 55), (0.6, None)),
        "torso": rotate((0, None), (0.2, 8), (ATTACK_BLOW, -16), (0.6, None)),
        "body": translate((0, None), (0.2, (-4, 0)), (ATTACK_BLOW, (8, 0)), (0.6, None))},
        "events": [{"time": ATTACK_BLOW, "name": "attack"}]}
    hit, fade = flash_and_fade(sk, [n for n in sk.slot_names() if n != "shadow"])
    sk.animations["get_hit_1"] = {"duration": 0.3, "bones": {
        "torso": rotate((0, 12), (0.3, None)), "neck": rotate((0, 14), (0.3, None))}, "slots": hit}
    death_slots = dict(fade)
    death_slots["lance"] = merge(fade["lance"], {"attachment": [{"time": 0.2, "name": None}]})
    death_slots["pennant"] = merge(fade["pennant"], {"attachment": [{"time": 0.2, "name": None}]})
    sk.animations["dead_1"] = {"duration": DEATH_DURATION, "bones": {
        "body": merge(rotate((0, None), (0.45, 12)), translate((0, None), (0.45, (0, -26)))),
        "leg_fl": rotate((0, None), (0.45, 70)), "leg_fr": rotate((0, None), (0.45, 80)),
        "leg_bl": rotate((0, None), (0.45, -70)), "leg_br": rotate((0, None), (0.45, -60)),
        "neck": rotate((0, None), (0.45, -50)),
        "hip": merge(rotate((0, None), (0.45, 70)), translate((0, None), (0.45, (-24, -10))))},
        "slots": death_slots}
    return sk


# --- The mortar crew -----------------------------------------------------------------------------


def mortar_crew(name):
    sk = Skeleton(name)
    sk.bone("root")
    sk.bone("cart", "root", x=14, y=16)
    sk.bone("wheel", "cart", x=-2)
    sk.bone("tube", "cart", x=4, y=12, rotation=48)
    sk.bone("muzzle", "tube", x=36)
    # The gunner, a small figure behind the mortar.
    sk.bone("hip", "root", x=-26, y=40)
    sk.bone("torso", "hip", length=34)
    sk.bone("head", "torso", y=40)
    sk.bone("arm_back", "torso", x=-2, y=30, rotation=-10)
    sk.bone("arm_front", "torso", x=3, y=30, rotation=50)
    sk.bone("hand", "arm_front", y=-24)
    sk.bone("leg_back", "hip", x=-5)
    sk.bone("leg_front", "hip", x=5)
    shadow(sk, 52)

    def leg_mesh(dark):
        k = 0.8 if dark else 1.0
        return (Mesh().quad((-5, 0), (5, 0), (4, -34), (-4, -34), shade("4a4032", k))
                .poly([(-5, -32), (5, -32), (10, -39), (10, -40), (-5, -40)], shade(BOOT, k)))

    sk.slot("leg_back", "leg_back", "leg")
    sk.attach("leg_back", "leg", leg_mesh(True))
    sk.slot("arm_back", "arm_back", "arm")
    sk.attach("arm_back", "arm", Mesh().quad((-4, 2), (4, 2), (3, -24), (-3, -24), shade("6b6250", 0.8))
              .ellipse(0, -24, 4, 4, shade(SKIN, 0.8), 8))
    sk.slot("torso", "torso", "torso")
    sk.attach("torso", "torso", Mesh().poly([(-10, 0), (10, 0), (11, 34), (-11, 34)], "6b6250",
                                            ["59513f", "59513f", "7d7460", "7d7460"]))
    sk.slot("tabard", "torso", "tabard")
    sk.team("tabard", "tabard", lambda t: Mesh().line((-9, 4), (9, 30), 6, t["main"]))
    sk.slot("head", "head", "head")
    sk.attach("head", "head", Mesh().ellipse(0, 0, 10.5, 11, SKIN, 14, SKIN_DARK).ellipse(5.5, 1, 1.5, 1.9, "2a2a2a", 6))
    sk.slot("headgear", "head", "headgear")
    sk.team("headgear", "headgear", lambda t: Mesh()
            .poly(ellipse_points(0, 2, 12, 11, 10, 0, 180), t["dark"]).rect(-12, 1, 16, 4, t["main"]))
    sk.slot("leg_front", "leg_front", "leg")
    sk.attach("leg_front", "leg", leg_mesh(False))
    sk.slot("rammer", "hand", "rammer")
    sk.attach("rammer", "rammer", Mesh().line((0, -30), (0, 30), 3, WOOD).rect(-4, 28, 4, 36, "2b2b2b")
              .rotated(-20))
    sk.slot("arm_front", "arm_front", "arm")
    sk.attach("arm_front", "arm", Mesh().quad((-4, 2), (4, 2), (3, -24), (-3, -24), "6b6250")
              .ellipse(0, -24, 4.2, 4.2, SKIN, 8))
    # The mortar on its cart.
    sk.slot("tube", "tube", "tube")
    sk.attach("tube", "tube", Mesh()
              .quad((-8, -9), (36, -11), (36, 11), (-8, 9), IRON, ["30353d", "30353d", "6a7380", "6a7380"])
              .rect(30, -12.5, 38, 12.5, "30353d").ellipse(-8, 0, 9, 9, "30353d", 10))
    sk.slot("flash", "muzzle", None)
    sk.attach("flash", "flash", Mesh().poly([(0, 0), (14, 12), (34, 0), (14, -12)], "ffd35a",
                                             ["fff4b0", "ff9a2e", "ff6a1c", "ff9a2e"])
              .ellipse(6, 0, 7, 7, "fff8d8", 8))
    sk.slot("smoke", "muzzle", None)
    sk.attach("smoke", "smoke", Mesh().ellipse(18, 6, 12, 10, "c8c8c8a0", 10, "c8c8c800")
              .ellipse(30, 14, 9, 8, "d8d8d890", 10, "d8d8d800"))
    sk.slot("cart", "cart", "cart")
    sk.attach("cart", "cart", Mesh().poly([(-26, 0), (26, 0), (22, 12), (-22, 12)], WOOD,
                                          [WOOD_DARK, WOOD_DARK, WOOD, WOOD]).rect(-30, -3, -20, 2, WOOD_DARK))
    sk.slot("wheel", "wheel", "wheel")
    wheel = Mesh().arc(0, 0, 13, 4, 0, 360, WOOD_DARK, 16).ellipse(0, 0, 3, 3, IRON, 8)
    for a in (0, 45, 90, 135):
        x, y = 11 * math.cos(math.radians(a)), 11 * math.sin(math.radians(a))
        wheel.line((-x, -y), (x, y), 2, WOOD)
    sk.attach("wheel", "wheel", wheel)

    sk.animations["idle"] = {"duration": 1.4, "bones": {
        "hip": translate((0, None), (0.7, (0, -1.5)), (1.4, None)),
        "torso": rotate((0, None), (0.7, 3), (1.4, None)),
        "arm_front": rotate((0, None), (0.7, 6), (1.4, None))}}
    r = 0.6
    sk.animations["run"] = {"duration": r, "bones": {
        "wheel": rotate((0, 0), (r, -45)),
        "hip": translate((0, None), (r / 4, (0, 2)), (r / 2, None), (r * 3 / 4, (0, 2)), (r, None)),
        "torso": rotate((0, -14), (r, -14)),
        "leg_front": rotate((0, 28), (r / 2, -28), (r, 28)),
        "leg_back": rotate((0, -28), (r / 2, 28), (r, -28)),
        "arm_front": rotate((0, 20), (r, 20)), "arm_back": rotate((0, 60), (r, 60)),
        "cart": translate((0, None), (r / 2, (0, 1)), (r, None))}}
    sk.animations["attack"] = {"duration": ATTACK_DURATION, "bones": {
        "arm_front": rotate((0, None), (0.15, 40), (ATTACK_BLOW - 0.02, 40), (ATTACK_BLOW + 0.1, 120), (0.6, None)),
        "arm_back": rotate((0, None), (ATTACK_BLOW, None), (ATTACK_BLOW + 0.08, 150), (0.5, 140), (0.6, None)),
        "tube": translate((0, None), (ATTACK_BLOW, None), (ATTACK_BLOW + 0.05, (-5, -6)), (0.55, None)),
        "cart": translate((0, None), (ATTACK_BLOW, None), (ATTACK_BLOW + 0.05, (-3, 0)), (0.55, None))},
        "slots": {"flash": {"attachment": [{"time": ATTACK_BLOW, "name": "flash"}, {"time": ATTACK_BLOW + 0.09, "name": None}]},
                  "smoke": {"attachment": [{"time": ATTACK_BLOW + 0.05, "name": "smoke"}, {"time": 0.58, "name": None}],
                            "color": [{"time": ATTACK_BLOW + 0.05, "color": "ffffffff"}, {"time": 0.58, "color": "ffffff00"}]}},
        "events": [{"time": ATTACK_BLOW, "name": "attack"}]}
    hit, fade = flash_and_fade(sk, [n for n in sk.slot_names() if n not in ("shadow", "flash", "smoke")])
    sk.animations["get_hit_1"] = {"duration": 0.3, "bones": {
        "torso": rotate((0, 10), (0.3, None)), "tube": rotate((0, -5), (0.3, None))}, "slots": hit}
    death_slots = dict(fade)
    death_slots["rammer"] = merge(fade["rammer"], {"attachment": [{"time": 0.2, "name": None}]})
    sk.animations["dead_1"] = {"duration": DEATH_DURATION, "bones": {
        "hip": merge(rotate((0, None), (0.45, 80)), translate((0, None), (0.45, (-10, -32)))),
        "cart": rotate((0, None), (0.45, -14)), "tube": rotate((0, None), (0.45, -40)),
        "wheel": translate((0, None), (0.45, (-10, -4)))}, "slots": death_slots}
    return sk


# --- Cores ---------------------------------------------------------------------------------------


def core_animations(sk, glow_slot, hit_slots, crumble):
    sk.animations["idle"] = {"duration": 1.6, "bones": {
        "crystal": translate((0, None), (0.8, (0, 7)), (1.6, None))},
        "slots": {glow_slot: {"color": [{"time": 0, "color": "ffffffb0"}, {"time": 0.8, "color": "ffffffff"},
                                        {"time": 1.6, "color": "ffffffb0"}]}}}
    sk.animations["attack"] = {"duration": CORE_ATTACK_DURATION, "bones": {
        "crystal": {"scale": [{"time": 0}, {"time": CORE_ATTACK_BLOW, "x": 1.35, "y": 1.35},
                              {"time": CORE_ATTACK_DURATION}]}},
        "slots": {glow_slot: {"color": [{"time": 0, "color": "ffffffc0"},
                                        {"time": CORE_ATTACK_BLOW, "color": "ffffffff"},
                                        {"time": CORE_ATTACK_DURATION, "color": "ffffffc0"}]}},
        "events": [{"time": CORE_ATTACK_BLOW, "name": "attack"}]}
    sk.animations["get_hit_1"] = {"duration": 0.3, "bones": {
        "tower": translate((0, (-3, 0)), (0.08, (3, 0)), (0.16, (-2, 0)), (0.3, None))},
        "slots": {s: {"color": [{"time": 0, "color": "ff9a9aff"}, {"time": 0.3, "color": "ffffffff"}]} for s in hit_slots}}
    fade = {s: {"color": [{"time": 0.55, "color": "ffffffff"}, {"time": CORE_DEATH_DURATION, "color": "ffffff70"}]}
            for s in sk.slot_names() if s not in ("shadow", "rubble")}
    fade["crystal"] = {"attachment": [{"time": 0.55, "name": None}]}
    fade[glow_slot] = {"attachment": [{"time": 0.55, "name": None}]}
    fade["rubble"] = {"attachment": [{"time": 0.3, "name": "rubble"}]}
    sk.animations["dead_1"] = {"duration": CORE_DEATH_DURATION, "bones": {
        "tower": {"scale": [{"time": 0}, {"time": 0.8, "x": 1.08, "y": crumble}]},
        "crystal": translate((0, None), (0.55, (0, -150)))}, "slots": fade}


def core_ally(name):
    sk = Skeleton(name)
    sk.bone("root")
    sk.bone("tower", "root", length=200)
    sk.bone("crystal", "tower", y=236)
    sk.bone("flag", "tower", x=-52, y=196)
    shadow(sk, 96)
    sk.slot("rubble", "root", None)
    sk.attach("rubble", "rubble", Mesh().poly([(-90, 0), (-60, 30), (-20, 42), (30, 36), (80, 14), (96, 0)], "7c8796")
              .poly([(-40, 0), (-10, 22), (20, 0)], "5d6877"))
    sk.slot("tower", "tower", "tower")
    stone, stone_d, stone_l = "b7c2cf", "7d8a9a", "dfe6ee"
    m = Mesh()
    m.poly([(-80, 0), (80, 0), (64, 150), (-64, 150)], stone, [stone_d, stone_d, stone_l, stone_l])
    for i in range(4):  # battlements
        x = -64 + i * 36
        m.rect(x, 150, x + 22, 172, stone_l, stone)
    for row in range(1, 5):  # stone courses
        y = row * 30
        w = 80 - 16 * y / 150
        m.rect(-w, y, w, y + 2, stone_d)
    m.poly([(-22, 0), (22, 0), (22, 50), (0, 66), (-22, 50)], "3b3226")  # gate
    m.rect(-2, 0, 2, 58, "56493a")
    m.rect(-40, 92, -26, 116, "1e2836").rect(26, 92, 40, 116, "1e2836")  # windows
    sk.attach("tower", "tower", m)
    sk.slot("banner", "tower", "banner")
    t = TEAMS["ally"]
    sk.attach("banner", "banner", Mesh().poly([(-14, 132), (14, 132), (14, 72), (0, 62), (-14, 72)], t["main"],
                                              [t["light"], t["light"], t["main"], t["dark"], t["main"]])
              .poly([(0, 118), (8, 100), (0, 82), (-8, 100)], t["trim"]))
    sk.slot("flag", "flag", "flag")
    sk.attach("flag", "flag", Mesh().line((0, -26), (0, 40), 3, WOOD_DARK)
              .poly([(1.5, 40), (40, 32), (1.5, 22)], t["main"], [t["light"], t["main"], t["dark"]]))
    sk.slot("glow", "crystal", "glow")
    sk.attach("glow", "glow", Mesh().ellipse(0, 0, 46, 46, "7dd3fc90", 20, "7dd3fc00"))
    sk.slot("crystal", "crystal", "crystal")
    sk.attach("crystal", "crystal", Mesh().poly([(0, -34), (18, 0), (0, 38), (-18, 0)], "7dd3fc",
                                                ["2563eb", "93c5fd", "e0f2fe", "3b82f6"])
              .poly([(0, -34), (6, 0), (0, 38), (-4, 0)], "bfe6ff"))
    core_animations(sk, "glow", ["tower", "banner", "flag"], 0.3)
    sk.animations["idle"]["bones"]["flag"] = rotate((0, None), (0.8, -4), (1.6, None))
    return sk


def core_enemy(name):
    sk = Skeleton(name)
    sk.bone("root")
    sk.bone("tower", "root", length=220)
    sk.bone("crystal", "tower", y=214)
    shadow(sk, 96)
    sk.slot("rubble", "root", None)
    sk.attach("rubble", "rubble", Mesh().poly([(-90, 0), (-50, 34), (-10, 24), (40, 44), (96, 0)], "3a2f3a")
              .poly([(-30, 0), (0, 18), (30, 0)], "241c24"))
    sk.slot("tower", "tower", "tower")
    rock, rock_d, rock_l = "4a3b4c", "2a2130", "6e5a70"
    m = Mesh()
    m.poly([(-84, 0), (84, 0), (52, 120), (30, 190), (0, 200), (-30, 190), (-52, 120)], rock,
           [rock_d, rock_d, rock, rock_l, rock_l, rock_l, rock])
    for x, h, lean in ((-70, 70, -20), (70, 70, 20), (-44, 150, -14), (44, 150, 14)):  # spikes
        m.poly([(x - 12, h - 40), (x + 12, h - 40), (x + lean, h + 16)], rock_d, [rock_d, rock, "9a8296"])
    m.poly([(-20, 0), (20, 0), (14, 44), (0, 56), (-14, 44)], "12090e")  # maw
    for x in (-14, -4, 6):
        m.poly([(x, 44), (x + 8, 44), (x + 4, 32)], "d8c8b0")
    m.rect(-56, 40, 56, 46, "8a1c1c").rect(-44, 96, 44, 101, "8a1c1c")  # glowing cracks
    sk.attach("tower", "tower", m)
    sk.slot("banner", "tower", "banner")
    t = TEAMS["enemy"]
    sk.attach("banner", "banner", Mesh().poly([(-12, 150), (12, 150), (12, 96), (0, 84), (-12, 96)], t["main"],
                                              [t["dark"], t["dark"], t["main"], t["light"], t["main"]])
              .ellipse(0, 124, 6, 6, "1a1a1a", 10).ellipse(0, 124, 2.5, 2.5, "ffd35a", 6))
    sk.slot("glow", "crystal", "glow")
    sk.attach("glow", "glow", Mesh().ellipse(0, 0, 44, 44, "ff3b3b90", 20, "ff3b3b00"))
    sk.slot("crystal", "crystal", "crystal")
    sk.attach("crystal", "crystal", Mesh().ellipse(0, 0, 17, 17, "ff5a4a", 16, "7c1010")
              .ellipse(0, 0, 7, 12, "1a0505", 12).ellipse(-2, 4, 2.5, 3.5, "ffd0c0", 6))
    core_animations(sk, "glow", ["tower", "banner"], 0.25)
    return sk


# --- Output --------------------------------------------------------------------------------------

# Skeleton files by the roster's unit kind: the battle screen reads this table from the file
# names (skeletons/units/<name>), in the same order as resources/Datas/Unit.json.
UNITS = {
    "footman": lambda n: humanoid(n, HUMANOIDS["footman"]),
    "archer": lambda n: humanoid(n, HUMANOIDS["archer"]),
    "shieldbearer": lambda n: humanoid(n, HUMANOIDS["shieldbearer"]),
    "scout_rider": rider,
    "crossbowman": lambda n: humanoid(n, HUMANOIDS["crossbowman"]),
    "grenadier": lambda n: humanoid(n, HUMANOIDS["grenadier"]),
    "mortar_crew": mortar_crew,
    "siege_ogre": lambda n: humanoid(n, HUMANOIDS["ogre"]),
    "core_ally": core_ally,
    "core_enemy": core_enemy,
}


def write_compact(path, data):
    """One line per top-level key, so that a change shows in a diff as the part it touches."""
    lines = ["{"]
    items = list(data.items())
    for i, (k, v) in enumerate(items):
        lines.append(f"  {json.dumps(k)}: {json.dumps(v, separators=(',', ':'))}" + ("," if i + 1 < len(items) else ""))
    lines.append("}")
    path.write_text("\n".join(lines) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=str(Path(__file__).resolve().parent.parent / "resources"),
                        help="the resources folder to write into")
    args = parser.parse_args()
    folder = Path(args.out) / "skeletons" / "units"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in UNITS.items():
        write_compact(folder / f"{name}.json", make(name).json())
        print(f"wrote {folder / (name + '.json')}")


if __name__ == "__main__":
    main()
