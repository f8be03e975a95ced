#!/usr/bin/env python3
"""Builds every low-poly model of the game into assets/models/ (glTF 2.0 binary).

    python3 tools/models/make_models.py [output folder]

Deterministic: the same source writes the same bytes. Car frame: x right, y up,
z forward, origin on the ground between the wheels. Wheels are modelled 0.5 across
(the wheel hub scales them by 4 x radius); body parts 1 wide (the hub scales them
by its x scale).
"""

import filecmp
import math
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from checks import SHADOW_CASTER, check_file, outside_points  # noqa: E402
from glb import Node, Part, material, write_glb  # noqa: E402

# Shared car materials. "body" and "glass" are the two the colour tuning repaints.
BODY = material("body", (0.8, 0.8, 0.8, 1.0), metallic=0.3, roughness=0.4)
GLASS = material("glass", (0.25, 0.35, 0.45, 0.55), metallic=0.0, roughness=0.1, alpha=True)
TRIM = material("trim", (0.09, 0.09, 0.1, 1.0), roughness=0.8)
STEEL = material("steel", (0.55, 0.57, 0.6, 1.0), metallic=0.8, roughness=0.35)
HEAD = material("headlight", (1.0, 0.95, 0.8, 1.0), emissive=(1.0, 0.95, 0.75))
TAIL = material("taillight", (1.0, 0.25, 0.1, 1.0), emissive=(1.0, 0.22, 0.08))
TYRE = material("tyre", (0.07, 0.07, 0.075, 1.0), roughness=0.9)
CAR_MATERIALS = [BODY, GLASS, TRIM, STEEL, HEAD, TAIL]


def shadow_caster(part):
    """The child node whose mesh the parent casts in the shadow pass instead of its own."""
    return Node(SHADOW_CASTER, parts=[part])


def shrunk(profile, by):
    """A convex (z, y) profile with every point moved `by` toward its centre: it stays inside."""
    cz = sum(p[0] for p in profile) / len(profile)
    cy = sum(p[1] for p in profile) / len(profile)
    out = []
    for z, y in profile:
        d = math.hypot(z - cz, y - cy)
        f = max(0.0, 1.0 - by / d) if d > 1e-9 else 0.0
        out.append((cz + (z - cz) * f, cy + (y - cy) * f))
    return out


def inner_box(part, center, half, by=0.01):
    return part.box(center, tuple(max(0.002, h - by) for h in half))


def lower_blocks(half_len, sill, shoulder, wheel_z, radius, overhang_front=0.0):
    """The (z0, z1) spans of the lower body's blocks between the wheel arches."""
    gap = radius + 0.08
    zf, zr = wheel_z
    spans = [(zf + gap, half_len + overhang_front), (zr + gap, zf - gap), (-half_len, zr - gap)]
    return [(z0, z1) for z0, z1 in spans if z1 > z0]


def body_caster(s):
    """Lower body, upper body and cabin as a few solids just inside the painted ones. In the
    dark trim: a renderer that draws it anyway shows it through the glass as the interior."""
    c = Part("trim")
    if "caster_boxes" in s:
        for center, half in s["caster_boxes"]:
            inner_box(c, center, half)
    else:
        c.extrude_profile(shrunk(s["upper"], 0.012), [s["half_w"] - 0.09] * len(s["upper"]))
    if s.get("caster_lower", True):
        for z0, z1 in lower_blocks(s["half_len"], s["sill"], s["shoulder"], s["wheel_z"], s["radius"]):
            inner_box(c, (0.0, (s["sill"] + s["shoulder"]) * 0.5, (z0 + z1) * 0.5),
                      (s["half_w"], (s["shoulder"] - s["sill"]) * 0.5, (z1 - z0) * 0.5))
    if "cabin" in s:
        c.extrude_profile(shrunk(s["cabin"], 0.012), [s["cabin_w"] - 0.11] * len(s["cabin"]))
    for extra in s.get("caster_extras", []):
        extra(c)
    return c


def lights(front_z, rear_z, y, x, head, tail, trim, size=(0.16, 0.06)):
    for side in (-1, 1):
        head.box((side * x, y, front_z), (size[0], size[1], 0.03))
        tail.box((side * x, y, rear_z - 0.005), (size[0], size[1], 0.03))
    # A dark panel between the tail lights so they stand out from the paint (wide cars).
    if x > 0.5:
        trim.box((0.0, y, rear_z + 0.012), (x + size[0] + 0.04, size[1] + 0.04, 0.03))


def arches_body(paint, half_len, half_w, sill, shoulder, wheel_z, radius, overhang_front=0.0):
    """The lower body in three blocks with gaps over the wheels (the wheel arches)."""
    gap = radius + 0.08
    for z0, z1 in lower_blocks(half_len, sill, shoulder, wheel_z, radius, overhang_front):
        paint.box((0.0, (sill + shoulder) * 0.5, (z0 + z1) * 0.5), (half_w, (shoulder - sill) * 0.5, (z1 - z0) * 0.5))
    # Arch tops: thin blocks over each wheel so the side line stays continuous.
    top = 2 * radius + 0.06
    if shoulder > top:
        for z in wheel_z:
            paint.box((0.0, (top + shoulder) * 0.5 + 0.005, z), (half_w - 0.005, (shoulder - top) * 0.5, gap + 0.01))


def car(name, spec):
    paint, glass, trim, steel, head, tail = (Part(m["name"]) for m in CAR_MATERIALS)
    s = spec
    arches_body(paint, s["half_len"], s["half_w"], s["sill"], s["shoulder"], s["wheel_z"], s["radius"])
    # Upper body: bonnet, deck and tail as one extruded side profile.
    upper = s["upper"]
    paint.extrude_profile(upper, [s["half_w"] - 0.02 if y <= s["shoulder"] + 0.01 else s["half_w"] - 0.08
                                  for (_, y) in upper])
    if "cabin" in s:
        cabin = s["cabin"]
        glass.extrude_profile(cabin, [s["cabin_w"] if y < cabin[0][1] + 0.05 else s["cabin_w"] - 0.1
                                      for (_, y) in cabin])
        roof = s["roof"]
        paint.extrude_profile(roof, [s["cabin_w"] - 0.08] * len(roof))
        # A dark interior inside the glass, so the cabin reads as a cabin and not as paint.
        cz = sum(p[0] for p in cabin) / len(cabin)
        cy = sum(p[1] for p in cabin) / len(cabin)
        inner = [(cz + (z - cz) * 0.82, cy + (y - cy) * 0.8) for (z, y) in cabin]
        trim.extrude_profile(inner, [s["cabin_w"] - 0.2] * len(inner))
    # Bumpers and a grille in dark trim.
    trim.box((0.0, s["sill"] + 0.08, s["half_len"] + 0.02), (s["half_w"] - 0.05, 0.08, 0.06))
    trim.box((0.0, s["sill"] + 0.08, -s["half_len"] - 0.02), (s["half_w"] - 0.05, 0.08, 0.06))
    trim.box((0.0, s["sill"] - 0.02, 0.0), (s["half_w"] - 0.1, 0.03, s["half_len"] - 0.2))  # underbody
    lights(s["half_len"] + 0.005, -s["half_len"] - 0.005, s["light_y"], s["half_w"] - 0.22, head, tail, trim)
    for extra in s.get("extras", []):
        extra(paint, glass, trim, steel)
    children = [Node("SpoilerMount", translation=s["spoiler"])]
    if "bumper" in s:
        children.append(Node("BumperMount", translation=s["bumper"]))
    wx = s["wheel_x"]
    for label, z in (("FL", s["wheel_z"][0]), ("FR", s["wheel_z"][0]), ("RL", s["wheel_z"][1]), ("RR", s["wheel_z"][1])):
        x = -wx if label[1] == "L" else wx
        children.append(Node("Wheel_" + label, translation=(x, s["radius"], z)))
    if "turret" in s:
        children.append(s["turret"]())
    for extra in s.get("extra_nodes", []):
        children.append(extra())
    body = Node("Body", parts=[p for p in (paint, glass, trim, steel, head, tail) if p.indices],
                children=[shadow_caster(body_caster(s))])
    write_model(name, Node(name, children=[body] + children), CAR_MATERIALS)


# Side profiles are (z, y) points counter-clockwise seen from the right (+x) side:
# from the rear bottom forward along the bottom, then back over the top.

def starter():
    # A hatchback: short bonnet, tall cabin reaching the cut-off tail.
    return dict(half_len=1.9, half_w=0.9, sill=0.42, shoulder=0.78, wheel_z=(1.3, -1.3), wheel_x=0.8, radius=0.33,
                upper=[(-1.9, 0.77), (1.92, 0.77), (1.92, 0.92), (1.55, 1.05), (-1.85, 1.08), (-1.9, 1.0)],
                cabin=[(-1.78, 1.06), (0.75, 1.04), (0.05, 1.5), (-1.62, 1.5)], cabin_w=0.82,
                roof=[(-1.7, 1.49), (0.1, 1.49), (0.0, 1.56), (-1.62, 1.56)],
                light_y=0.86, spoiler=(0.0, 1.62, -1.55))


def runner():
    # A light runner: narrow, short, with a long sloping fastback.
    return dict(half_len=1.7, half_w=0.8, sill=0.4, shoulder=0.72, wheel_z=(1.15, -1.15), wheel_x=0.72, radius=0.3,
                upper=[(-1.7, 0.71), (1.72, 0.71), (1.72, 0.82), (1.2, 0.92), (-1.6, 0.95), (-1.7, 0.88)],
                cabin=[(-1.55, 0.93), (0.7, 0.91), (0.0, 1.3), (-0.6, 1.32)], cabin_w=0.72,
                roof=[(-0.75, 1.31), (0.05, 1.31), (-0.05, 1.37), (-0.6, 1.37)],
                light_y=0.78, spoiler=(0.0, 1.05, -1.55))


def brute():
    # A heavy pickup: tall cab up front, an open bed behind, steel bull bar.
    def bed(paint, glass, trim, steel):
        for side in (-1, 1):
            paint.box((side * 0.93, 1.42, -1.15), (0.07, 0.18, 0.95))
        paint.box((0.0, 1.42, -2.05), (1.0, 0.18, 0.06))
        trim.box((0.0, 1.26, -1.15), (0.86, 0.02, 0.93))
        steel.box((0.0, 1.62, -0.12), (0.95, 0.04, 0.04))  # roll bar behind the cab
        for side in (-1, 1):
            steel.box((side * 0.9, 1.9, -0.12), (0.04, 0.3, 0.04))
        steel.box((0.0, 2.18, -0.12), (0.92, 0.04, 0.04))
    def bed_caster(c):
        for side in (-1, 1):
            inner_box(c, (side * 0.93, 1.42, -1.15), (0.07, 0.18, 0.95))
        inner_box(c, (0.0, 1.42, -2.05), (1.0, 0.18, 0.06))
    return dict(half_len=2.1, half_w=1.0, sill=0.52, shoulder=0.95, wheel_z=(1.4, -1.4), wheel_x=0.9, radius=0.38,
                upper=[(-2.1, 0.94), (2.12, 0.94), (2.12, 1.2), (1.95, 1.26), (-2.1, 1.26)],
                cabin=[(-0.25, 1.25), (1.1, 1.25), (0.55, 1.85), (-0.2, 1.85)], cabin_w=0.92,
                roof=[(-0.25, 1.84), (0.6, 1.84), (0.56, 1.94), (-0.25, 1.94)],
                light_y=1.05, spoiler=(0.0, 1.98, -0.2), bumper=(0.0, 0.55, 2.2), extras=[bed],
                caster_extras=[bed_caster])


def rocket():
    # A low sports car: wedge nose, long bonnet, low cabin far back, side intakes.
    def intakes(paint, glass, trim, steel):
        for side in (-1, 1):
            trim.box((side * 0.86, 0.72, -0.55), (0.02, 0.1, 0.35))
        trim.box((0.0, 0.93, -1.8), (0.55, 0.02, 0.15))
    return dict(half_len=1.95, half_w=0.88, sill=0.36, shoulder=0.7, wheel_z=(1.35, -1.35), wheel_x=0.78, radius=0.31,
                upper=[(-1.95, 0.69), (2.0, 0.69), (2.0, 0.74), (0.6, 0.92), (-1.95, 0.97), (-1.98, 0.85)],
                cabin=[(-1.35, 0.95), (0.55, 0.91), (-0.15, 1.2), (-0.9, 1.2)], cabin_w=0.74,
                roof=[(-0.95, 1.19), (-0.1, 1.19), (-0.15, 1.24), (-0.9, 1.24)],
                light_y=0.75, spoiler=(0.0, 1.12, -1.72), extras=[intakes])


def buggy():
    # An open buggy: slim tub between exposed wheels, a roll cage, no roof.
    def cage(paint, glass, trim, steel):
        for x in (-0.5, 0.5):
            steel.box((x, 1.45, -0.35), (0.035, 0.45, 0.035))
            steel.box((x, 1.4, 0.3), (0.035, 0.4, 0.035))
            steel.box((x, 1.88, 0.0), (0.035, 0.035, 0.38))
        steel.box((0.0, 1.88, -0.35), (0.52, 0.035, 0.035))
        steel.box((0.0, 1.88, 0.35), (0.52, 0.035, 0.035))
        trim.box((0.0, 1.0, -0.2), (0.22, 0.2, 0.2))  # seat
        trim.box((0.0, 1.0, -1.05), (0.3, 0.14, 0.22))  # engine
        steel.box((0.0, 1.16, -1.05), (0.1, 0.05, 0.16))
        # The windscreen: a thin closed slab leaning back, its faces pointing out.
        glass.extrude_profile([(0.435, 1.05), (0.465, 1.05), (0.345, 1.35), (0.315, 1.35)], [0.45] * 4)
    return dict(half_len=1.6, half_w=0.55, sill=0.55, shoulder=0.8, wheel_z=(1.2, -1.2), wheel_x=0.85, radius=0.4,
                upper=[(-1.45, 0.79), (1.65, 0.79), (1.65, 0.88), (1.2, 1.0), (0.5, 1.02), (0.45, 0.9),
                       (-0.6, 0.9), (-1.45, 0.98)],
                light_y=0.88, spoiler=(0.0, 1.3, -1.45), extras=[cage],
                # The upper body dips round the seat, so the caster takes its flat part and the engine.
                caster_boxes=[((0.0, 0.835, 0.1), (0.47, 0.045, 1.55)), ((0.0, 1.0, -1.05), (0.3, 0.14, 0.22))])


TRACK = [(-2.0, 0.08), (2.0, 0.08), (2.15, 0.45), (2.0, 0.75), (-2.0, 0.75), (-2.15, 0.45)]


def tank():
    # A tank: sloped hull over tracks, a turret with a gun that aims on its own nodes.
    def tracks(paint, glass, trim, steel):
        for side in (-1, 1):
            trim.extrude_profile(TRACK, [0.22] * 6, x_center=side * 0.98)
            for z in (-1.5, -0.75, 0.0, 0.75, 1.5):
                steel.box((side * 1.21, 0.4, z), (0.02, 0.12, 0.12))
            paint.box((side * 0.98, 0.8, 0.0), (0.25, 0.04, 2.1))  # track guards

    def track_casters(c):
        for side in (-1, 1):
            c.extrude_profile(shrunk(TRACK, 0.012), [0.21] * 6, x_center=side * 0.98)

    def treads(node, y, first):
        # Bars across the outer face of both tracks, one pitch (0.3 m) apart, leaving a pitch
        # free on the side the run moves to: the car data slides the node by up to a pitch
        # (the upper run forward, the lower run back) as the tracks run.
        bars = Part("steel")
        for side in (-1, 1):
            for k in range(12):
                bars.box((side * 1.212, y, first + 0.3 * k), (0.012, 0.05, 0.04))
        return Node(node, parts=[bars])

    def turret():
        t, g = Part("body"), Part("body")
        # Origin at the turret's centre (the car data's turret position), 0.4 high.
        turret_profile = [(-0.75, -0.2), (0.55, -0.2), (0.7, -0.02), (0.45, 0.2), (-0.7, 0.2)]
        t.extrude_profile(turret_profile, [0.6, 0.6, 0.55, 0.45, 0.45])
        turret_caster = Part("body").extrude_profile(shrunk(turret_profile, 0.012), [0.44] * 5)
        tt = Part("trim")
        tt.box((0.25, 0.25, -0.3), (0.18, 0.05, 0.18))
        g.cylinder_x((0.0, 0.0, 0.0), 0.08, 0.5, segments=8)
        gun_part = Part("steel").cylinder_x((0.0, 0.0, 0.0), 0.06, 0.05, segments=8)
        # The barrel along z: built along x, so rotate by swapping axes.
        barrel = Part("trim")
        for src in (g,):
            for p, n in zip(src.positions, src.normals):
                barrel.positions.append((p[1], p[2], p[0] + 0.5))
                barrel.normals.append((n[1], n[2], n[0]))
            barrel.indices = list(src.indices)
            barrel.solids = list(src.solids)
        muzzle_brake = Part("steel")
        muzzle_brake.box((0.0, 0.0, 1.0), (0.1, 0.1, 0.08))
        del gun_part
        # A square bar inside the barrel's octagon casts the gun's shadow.
        gun_caster = Part("trim").box((0.0, 0.0, 0.5), (0.05, 0.05, 0.49))
        gun = Node("Gun", parts=[barrel, muzzle_brake], translation=(0.0, 0.15, 0.5),
                   children=[Node("Muzzle", translation=(0.0, 0.0, 1.1)), shadow_caster(gun_caster)])
        return Node("Turret", parts=[t, tt], translation=(0.0, 1.5, -0.1),
                    children=[gun, shadow_caster(turret_caster)])

    return dict(half_len=2.0, half_w=0.78, sill=0.45, shoulder=0.8, wheel_z=(1.3, -1.3), wheel_x=0.95, radius=0.35,
                upper=[(-2.0, 0.79), (1.6, 0.79), (2.05, 0.95), (1.3, 1.3), (-1.9, 1.3), (-2.0, 1.1)],
                light_y=0.9, spoiler=(0.0, 1.4, -1.85), extras=[tracks], turret=turret,
                caster_lower=False, caster_extras=[track_casters],
                extra_nodes=[lambda: treads("TreadUpper", 0.64, -1.86), lambda: treads("TreadLower", 0.17, -1.56)])


# The tyre's 12-gon is 0.25 across its corners: its flat sides are 0.2415 from the axle.
WHEEL_RADIUS = 0.25
TYRE_SIDES = 12


def wheel(name, rim_material, style):
    """0.5 across, 0.2 wide, axle along x. Closed solids with no faces buried in another:
    the tyre is a capped 12-gon, the rim a 10-gon disc standing a few millimetres proud of
    both tyre sides, the hub proud of the rim."""
    tyre, rim, hub = Part("tyre"), Part(rim_material["name"]), Part("trim")
    half = 0.1
    if style == "offroad":
        # Twelve knobs round the tread: each a flat-topped tooth between two valleys.
        radii = []
        for _ in range(12):
            radii += [0.245, 0.268, 0.268]
        tyre.star_prism_x((0.0, 0.0, 0.0), radii, half + 0.01, angle0=-math.pi / 36)
        caster_radius = 0.235
    else:
        tyre.cylinder_x((0.0, 0.0, 0.0), WHEEL_RADIUS, half, segments=TYRE_SIDES)
        caster_radius = 0.24
    proud = 0.004
    rim_half = half + (0.01 if style == "offroad" else 0.0) + proud
    rim.cylinder_x((0.0, 0.0, 0.0), 0.165, rim_half, segments=10)
    if style == "sport":
        # Five spokes standing out of both rim faces, meeting at a five-sided hub.
        for k in range(5):
            a = 2 * math.pi * k / 5
            spoke = Part("trim").box((0.0, 0.0, 0.0), (rim_half + 0.006, 0.055, 0.014))
            for p, n in zip(spoke.positions, spoke.normals):
                y, z = p[1] + 0.095, p[2]
                hub.positions.append((p[0], y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a)))
                hub.normals.append((n[0], n[1] * math.cos(a) - n[2] * math.sin(a), n[1] * math.sin(a) + n[2] * math.cos(a)))
            base = len(hub.positions) - len(spoke.positions)
            first = len(hub.indices)
            hub.indices += [base + i for i in spoke.indices]
            hub.solids.append((first, len(hub.indices), True))
        hub.cylinder_x((0.0, 0.0, 0.0), 0.05, rim_half + 0.012, segments=5)
    else:
        hub.cylinder_x((0.0, 0.0, 0.0), 0.05, rim_half + 0.01, segments=6)
    # The shadow pass draws an 8-sided prism inside the tyre instead.
    caster = Part("tyre").cylinder_x((0.0, 0.0, 0.0), caster_radius, half - 0.005, segments=8)
    parts = [tyre, rim, hub]
    mats = [TYRE, rim_material, TRIM]
    write_model(name, Node(name, parts=parts, children=[shadow_caster(caster)]), mats)


def part_model(name, build):
    body, trim, steel = Part("body"), Part("trim"), Part("steel")
    build(body, trim, steel)
    parts = [p for p in (body, trim, steel) if p.indices]
    write_model(name, Node(name, parts=parts), [BODY, TRIM, STEEL])


def spoiler_wing(body, trim, steel):
    # 1 wide; the mount is at the wing's underside, stands reach down to the deck.
    body.extrude_profile([(-0.11, 0.0), (0.1, 0.0), (0.11, 0.02), (-0.11, 0.04)], [0.5] * 4)
    for x in (-0.5, 0.5):
        body.box((x, 0.02, -0.0), (0.01, 0.06, 0.1))
    for x in (-0.3, 0.3):
        trim.box((x, -0.09, 0.0), (0.02, 0.09, 0.04))


def spoiler_gt(body, trim, steel):
    body.extrude_profile([(-0.12, 0.05), (0.1, 0.02), (0.12, 0.04), (-0.12, 0.1)], [0.5] * 4)
    body.extrude_profile([(-0.1, -0.02), (0.08, -0.04), (0.1, -0.02), (-0.1, 0.02)], [0.47] * 4)
    for x in (-0.5, 0.5):
        trim.box((x, 0.03, 0.0), (0.01, 0.09, 0.12))
    for x in (-0.25, 0.25):
        trim.box((x, -0.12, 0.03), (0.015, 0.12, 0.03))


def bumper_bar(body, trim, steel):
    body.box((0.0, 0.0, 0.0), (0.5, 0.06, 0.05))
    body.box((0.0, 0.14, 0.0), (0.42, 0.04, 0.04))
    for x in (-0.3, 0.3):
        body.box((x, 0.07, 0.0), (0.04, 0.11, 0.04))
        trim.box((x, 0.0, -0.1), (0.03, 0.03, 0.08))


def bumper_spikes(body, trim, steel):
    body.box((0.0, 0.0, 0.0), (0.5, 0.07, 0.05))
    for k in range(5):
        x = -0.4 + 0.2 * k
        steel.polygon([(x - 0.04, -0.04, 0.05), (x + 0.04, -0.04, 0.05), (x, 0.0, 0.2)])
        steel.polygon([(x + 0.04, -0.04, 0.05), (x + 0.04, 0.04, 0.05), (x, 0.0, 0.2)])
        steel.polygon([(x + 0.04, 0.04, 0.05), (x - 0.04, 0.04, 0.05), (x, 0.0, 0.2)])
        steel.polygon([(x - 0.04, 0.04, 0.05), (x - 0.04, -0.04, 0.05), (x, 0.0, 0.2)])


# Arena pieces: real metres, origin at the centre of the top face unless said otherwise.
ARENA = material("arena", (0.55, 0.6, 0.66, 1.0), roughness=0.8)
STRIPE = material("stripe", (0.95, 0.55, 0.1, 1.0), roughness=0.6)
DARK = material("dark", (0.2, 0.22, 0.25, 1.0), roughness=0.9)
BOMB = material("bomb", (0.1, 0.1, 0.12, 1.0), metallic=0.5, roughness=0.3)
SPARK = material("spark", (1.0, 0.6, 0.1, 1.0), emissive=(1.0, 0.55, 0.1))
STEEL_PART = material("steel", (0.75, 0.75, 0.8, 1.0), metallic=0.6, roughness=0.3)


def arena(name, build, mats):
    """`build` fills one part per material and may return the part its shadow pass draws."""
    parts = {m["name"]: Part(m["name"]) for m in mats}
    caster = build(parts)
    children = [shadow_caster(caster)] if caster is not None else []
    write_model(name, Node(name, parts=[p for p in parts.values() if p.indices], children=children), mats)


def platform_edge(p):
    # A 4 m rim segment along x, 0.6 wide and 0.4 high, standing on the floor edge.
    p["arena"].extrude_profile([(-0.3, 0.0), (0.3, 0.0), (0.3, 0.25), (0.15, 0.4), (-0.3, 0.4)], [2.0] * 5)
    p["stripe"].box((0.0, 0.2, 0.305), (1.9, 0.06, 0.01))


def ramp(p):
    # 4 wide, 4 long, rising to 1 m toward +z; origin on the ground at the low end's centre.
    p["arena"].extrude_profile([(0.0, 0.0), (4.0, 0.0), (4.0, 1.0)], [2.0] * 3)
    p["stripe"].box((-1.95, 0.5, 3.0), (0.05, 0.05, 0.6))
    p["stripe"].box((1.95, 0.5, 3.0), (0.05, 0.05, 0.6))


def barrier(p):
    # 4 m long, 1 m high, 0.4 thick, on the ground.
    p["stripe"].box((0.0, 0.7, 0.0), (2.0, 0.2, 0.2))
    p["arena"].box((0.0, 0.3, 0.0), (1.95, 0.2, 0.18))
    for x in (-1.8, 0.0, 1.8):
        p["dark"].box((x, 0.5, 0.0), (0.12, 0.5, 0.22))


def hex_tile(p):
    # Circumradius 2 m (flat sides 1.732 m from the centre), 0.5 thick, top at y 0.
    p["arena"].prism_y((0.0, -0.02, 0.0), 1.9, 0.02, sides=6)
    p["dark"].prism_y((0.0, -0.27, 0.0), 2.0, 0.23, sides=6)
    return Part("dark").prism_y((0.0, -0.27, 0.0), 1.98, 0.22, sides=6)


def floor_tile(p):
    # A 4 x 4 m breakable floor piece, 0.5 thick, top at y 0, with a crack pattern.
    p["arena"].box((0.0, -0.25, 0.0), (2.0, 0.25, 2.0))
    p["dark"].box((0.0, 0.002, 0.0), (1.6, 0.004, 0.05))
    p["dark"].box((0.6, 0.002, 0.8), (0.05, 0.004, 0.8))
    return Part("arena").box((0.0, -0.25, 0.0), (1.99, 0.24, 1.99))


def bomb(p):
    # Radius 0.5, resting on the ground (origin at the bottom).
    p["bomb"].sphere((0.0, 0.5, 0.0), 0.5, rings=7, segments=12)
    p["dark"].cylinder_x((0.0, 1.02, 0.0), 0.12, 0.08, segments=8)
    p["spark"].box((0.0, 1.18, 0.0), (0.06, 0.06, 0.06))
    return Part("bomb").sphere((0.0, 0.5, 0.0), 0.46, rings=4, segments=8)


def wall(p):
    # A wall block 4 m long (x), 1 m high, 1 m thick, on the ground: bands run along its
    # length, so a scene may stretch it to any length.
    p["arena"].box((0.0, 0.45, 0.0), (2.0, 0.45, 0.5))
    p["stripe"].box((0.0, 0.95, 0.0), (2.0, 0.05, 0.52))
    p["dark"].box((0.0, 0.06, 0.0), (2.0, 0.06, 0.52))
    return Part("arena").box((0.0, 0.5, 0.0), (1.99, 0.49, 0.49))


def mine(p):
    # The mine's ball, radius 0.5 round its centre, with a steel belt and six spike sockets.
    p["mine"].sphere((0.0, 0.0, 0.0), 0.5, rings=7, segments=12)
    p["steel"].cylinder_x((0.0, 0.0, 0.0), 0.49, 0.05, segments=12)
    for axis in range(3):
        for sign in (-1, 1):
            at = [0.0, 0.0, 0.0]
            at[axis] = sign * 0.47
            p["steel"].box(tuple(at), (0.08, 0.08, 0.08))
    return Part("mine").sphere((0.0, 0.0, 0.0), 0.46, rings=4, segments=8)


def spike(p):
    # A steel spike 1 m long along y, 0.5 across at the middle, pointed at both ends (the
    # inner end hides in the mine's ball whichever way the scene turns it).
    p["steel"].spindle_y((0.0, 0.0, 0.0), 0.5, 0.5, segments=8)


def skip_bar(p):
    # The sweeping bar: 1 m wide (x), 0.9 m high, 4 m long (z) centred on its origin, with
    # warning rails along its length, so a scene may stretch it.
    p["arena"].box((0.0, 0.0, 0.0), (0.42, 0.38, 2.0))
    p["stripe"].box((0.0, 0.4, 0.0), (0.5, 0.05, 2.0))
    p["stripe"].box((0.0, -0.4, 0.0), (0.5, 0.05, 2.0))
    p["dark"].box((0.0, 0.0, 0.0), (0.46, 0.08, 2.0))
    return Part("arena").box((0.0, 0.0, 0.0), (0.41, 0.44, 1.99))


def ramp_slab(p):
    # A driving slab 4 m wide (x), 0.3 m thick, 4 m long (z) centred on its origin, with
    # rails along both long edges and chevrons up its middle; scenes tilt and stretch it.
    p["arena"].box((0.0, 0.0, 0.0), (2.0, 0.15, 2.0))
    for x in (-1.85, 1.85):
        p["stripe"].box((x, 0.16, 0.0), (0.1, 0.015, 2.0))
    for z in (-1.2, 0.0, 1.2):
        p["dark"].box((0.0, 0.155, z), (0.6, 0.01, 0.12))
    return Part("arena").box((0.0, 0.0, 0.0), (1.99, 0.14, 1.99))


def round_platform(p):
    # A round platform 1 m across and 1 m thick centred on its origin (scenes scale it to
    # the arena), a striped rim round the top edge and a dark skirt below it.
    p["arena"].prism_y((0.0, 0.05, 0.0), 0.49, 0.45, sides=48)
    p["stripe"].prism_y((0.0, 0.45, 0.0), 0.5, 0.04, sides=48)
    p["dark"].prism_y((0.0, -0.45, 0.0), 0.5, 0.05, sides=48)
    return Part("arena").prism_y((0.0, 0.0, 0.0), 0.485, 0.49, sides=16)


def build_all():
    for name, spec in (("car_starter", starter), ("car_runner", runner), ("car_brute", brute),
                       ("car_rocket", rocket), ("car_buggy", buggy), ("car_tank", tank)):
        car(name, spec())
    wheel("wheel_basic", material("rim", (0.72, 0.73, 0.76, 1.0), metallic=0.3, roughness=0.4), "basic")
    wheel("wheel_sport", material("rim", (0.15, 0.15, 0.17, 1.0), metallic=0.6, roughness=0.3), "sport")
    wheel("wheel_chrome", material("chrome", (0.92, 0.93, 0.96, 1.0), metallic=0.6, roughness=0.15), "basic")
    wheel("wheel_offroad", material("rim", (0.9, 0.75, 0.1, 1.0), metallic=0.2, roughness=0.5), "offroad")
    part_model("spoiler_wing", spoiler_wing)
    part_model("spoiler_gt", spoiler_gt)
    part_model("bumper_bar", bumper_bar)
    part_model("bumper_spikes", bumper_spikes)
    arena("arena_platform_edge", platform_edge, [ARENA, STRIPE])
    arena("arena_ramp", ramp, [ARENA, STRIPE])
    arena("arena_barrier", barrier, [ARENA, STRIPE, DARK])
    arena("arena_hex_tile", hex_tile, [ARENA, DARK])
    arena("arena_floor_tile", floor_tile, [ARENA, DARK])
    arena("arena_bomb", bomb, [BOMB, DARK, SPARK])
    arena("arena_wall", wall, [ARENA, STRIPE, DARK])
    arena("arena_mine", mine, [material("mine", (0.2, 0.2, 0.22, 1.0), metallic=0.5, roughness=0.4), STEEL_PART])
    arena("arena_spike", spike, [STEEL_PART])
    arena("arena_skip_bar", skip_bar, [ARENA, STRIPE, DARK])
    arena("arena_ramp_slab", ramp_slab, [ARENA, STRIPE, DARK])
    arena("arena_round_platform", round_platform, [ARENA, STRIPE, DARK])
    arena("arena_color_tile", color_tile, [material("tile", (0.9, 0.9, 0.9, 1.0), roughness=0.7), DARK])
    arena("arena_kerb", kerb, [material("kerb", (0.85, 0.3, 0.2, 1.0), roughness=0.7),
                               material("kerb_white", (0.92, 0.92, 0.9, 1.0), roughness=0.7)])
    arena("arena_practice_strip", practice_strip,
          [ARENA, DARK, material("line", (0.95, 0.95, 0.95, 1.0), roughness=0.7)])
    arena("arena_finish_line", finish_line, [material("finish", (0.95, 0.95, 0.95, 1.0), roughness=0.7), DARK])


def rect(half_x, half_z, inset_x=0.0, inset_z=0.0):
    """A rectangle's corners counter-clockwise from +x toward +z, for loft_y."""
    hx, hz = half_x - inset_x, half_z - inset_z
    return [(hx, -hz), (hx, hz), (-hx, hz), (-hx, -hz)]


def bevelled_slab(top, base, half_x, half_z, bevel, bottom, inset_x=True, inset_z=True):
    """A slab with its top edges bevelled at 45 degrees: the top (with the bevel) in `top`,
    the sides below it in `base`; top face at y 0, underside at `bottom`."""
    top.loft_y([(-bevel, rect(half_x, half_z)),
                (0.0, rect(half_x, half_z, bevel if inset_x else 0.0, bevel if inset_z else 0.0))])
    base.box((0.0, (bottom - bevel) * 0.5, 0.0), (half_x, (-bevel - bottom) * 0.5, half_z))


def color_tile(p):
    # A Colour tiles tile, 4 x 4 m and 0.5 m thick, top at y 0: the bevelled top takes the
    # tile's colour, the sides stay dark so neighbouring tiles read apart.
    bevelled_slab(p["tile"], p["dark"], 2.0, 2.0, 0.1, -0.5)
    return Part("dark").box((0.0, -0.3, 0.0), (1.99, 0.19, 1.99))


def kerb(p):
    # A striped kerb piece 4 m long (x), 0.8 m high, 1 m deep, both top edges chamfered: a
    # stripe in the component's colour and a white one, 2 m each. Scenes line up pieces
    # along a kerb of any length.
    profile = [(-0.5, -0.4), (0.5, -0.4), (0.5, 0.25), (0.35, 0.4), (-0.35, 0.4), (-0.5, 0.25)]
    for part, x in ((p["kerb"], -1.0), (p["kerb_white"], 1.0)):
        part.extrude_profile(profile, [1.0] * len(profile), x_center=x)
    return Part("kerb").box((0.0, -0.075, 0.0), (1.99, 0.315, 0.49))


def practice_strip(p):
    # The practice arena's raised strip as it stands, 12 m wide, 60 m long and 1 m thick,
    # top at y 0: bevelled edges, white edge lines and dashes up the middle toward the finish.
    bevelled_slab(p["arena"], p["dark"], 6.0, 30.0, 0.15, -1.0)
    for x in (-5.4, 5.4):
        p["line"].box((x, 0.0, 0.0), (0.1, 0.01, 29.5))
    for k in range(7):
        p["line"].box((0.0, 0.0, -26.0 + 7.0 * k), (0.12, 0.01, 1.5))
    return Part("dark").box((0.0, -0.575, 0.0), (5.99, 0.42, 29.99))


def finish_line(p):
    # The finish line, 12 m across (x), 1.5 m deep and 4 cm thick: white with a chequer of
    # dark squares on top, two rows of 0.75 m squares.
    p["finish"].box((0.0, 0.0, 0.0), (6.0, 0.02, 0.75))
    for row in range(2):
        for col in range(16):
            if (row + col) % 2 == 0:
                p["dark"].box((-5.625 + 0.75 * col, 0.021, -0.375 + 0.75 * row), (0.375, 0.004, 0.375))
    return Part("finish").box((0.0, 0.0, 0.0), (5.99, 0.015, 0.74))


def shadow_caster_errors(name, node):
    """Casters outside the shape they stand for, found on the source solids."""
    errors = []
    for child in node.children:
        if child.name == SHADOW_CASTER and child.parts:
            outside = outside_points(node.parts, child.parts[0])
            if outside:
                errors.append("%s: the %s of %s pokes out of it at %d points, e.g. %s" % (
                    name, SHADOW_CASTER, node.name, len(outside), tuple(round(c, 3) for c in outside[0])))
        errors += shadow_caster_errors(name, child)
    return errors


def report(folder):
    """Prints the triangles per model and returns the broken shadow-caster rules."""
    errors = []
    for name, root in WRITTEN:
        counts, file_errors = check_file(os.path.join(folder, name + ".glb"))
        errors += file_errors + shadow_caster_errors(name, root)
        drawn = sum(n for node, n in counts if node != SHADOW_CASTER)
        shadow = sum(n for node, n in counts if node == SHADOW_CASTER)
        print("%-22s %5d triangles, %4d in shadow casters: %s" % (
            name, drawn, shadow, ", ".join("%s %d" % c for c in counts)))
    return errors


def main():
    global OUT
    args = [a for a in sys.argv[1:] if a != "--check"]
    committed = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "models")
    if "--check" in sys.argv[1:]:
        # Regenerates into a scratch folder and compares with the committed files: a change to
        # these scripts must come with the models it makes.
        OUT = tempfile.mkdtemp(prefix="models_check_")
    else:
        OUT = args[0] if args else committed
    os.makedirs(OUT, exist_ok=True)
    build_all()
    errors = report(OUT)
    if "--check" in sys.argv[1:]:
        for name, _ in WRITTEN:
            fresh, kept = os.path.join(OUT, name + ".glb"), os.path.join(committed, name + ".glb")
            if not os.path.exists(kept) or not filecmp.cmp(fresh, kept, shallow=False):
                errors.append("assets/models/%s.glb differs from what the scripts make; regenerate it" % name)
        shutil.rmtree(OUT)
    for e in errors:
        print("error: " + e, file=sys.stderr)
    return 1 if errors else 0


OUT = ""
# Every model written this run as (name, root node), for the checks.
WRITTEN = []


def write_model(name, root, materials):
    write_glb(os.path.join(OUT, name + ".glb"), root, materials)
    WRITTEN.append((name, root))
if __name__ == "__main__":
    sys.exit(main())
