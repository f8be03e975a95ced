#!/usr/bin/env python3
"""Writes the scenes of the free modes (Colour tiles, Hot potato, Mine arena, Death skip).

The arenas repeat one object many times (tiles, walls), so they are made here rather than
by hand. Run from the repository root: python3 tools/scenes/make_free_mode_scenes.py
"""
import json
import math
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "scenes")
GROUND = 10


def common(camera_position, camera_rotation):
    return [
        {"name": "CameraRig", "template": "camera_rig",
         "transform": {"position": camera_position, "rotation": camera_rotation}},
        {"name": "Sun", "transform": {"rotation": [50, -40, 0]},
         "components": [{"type": "DirectionalLight", "color": [1, 0.96, 0.9], "intensity": 1.1,
                         "ambient": [0.3, 0.32, 0.38]}]},
        {"name": "FallZones", "components": [{"type": "TriggerZonesListView"}],
         "children": [{"name": "BelowArena", "transform": {"position": [0, -12, 0], "scale": [400, 1, 400]},
                       "components": [{"type": "BoxCollider", "isTrigger": True}, {"type": "TriggerZoneView"}]}]},
        {"name": "SpawnPoints", "components": [{"type": "SpawnPointRootView"}]},
        {"name": "Music", "components": [
            {"type": "AudioSource", "group": "Music", "loop": True, "volume": 0.5, "spatialBlend": 0},
            {"type": "MusicPlayer", "clips": ["synth:MusicLoop"]}]},
        {"name": "MatchCanvas", "components": [
            {"type": "Canvas", "layout": "match_ui", "sortOrder": 10, "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 0.5},
            {"type": "HintPanelView"}]},
    ]


def scope(mode_id, mode_installer):
    return {"name": "SceneScope", "components": [{"type": "InstallerLifetimeScope"}], "children": [
        {"name": "GeneralGame", "components": [{"type": "GeneralGameInstaller"}]},
        {"name": "Mode", "components": [
            {"type": "GameModeInstaller", "config": mode_id},
            mode_installer,
            {"type": "GameOverInstaller", "fallZones": "FallZones"}]},
        {"name": "Player", "components": [{"type": "PlayerInstaller"}]},
        {"name": "Bots", "components": [{"type": "BotInstaller", "pool": "bots_" + mode_id, "modeConfig": mode_id}]},
        {"name": "Camera", "components": [{"type": "CameraInstaller", "cameraView": "CameraRig"},
                                          {"type": "RigCameraInstaller"}]},
        {"name": "MatchUi", "components": [{"type": "GameUiInstaller", "canvas": "MatchCanvas"},
                                           {"type": "SpeedometerUiInstaller"}]},
    ]}


def box(name, position, scale, color, tag=None, layer=GROUND, friction=0.8):
    o = {"name": name, "layer": layer, "transform": {"position": position, "scale": scale},
         "components": [{"type": "MeshRenderer", "mesh": "Box", **({"model": "models/arena_wall.glb"} if tag == "Level" else {}), "color": color},
                        {"type": "BoxCollider", "material": {"friction": friction}}]}
    if tag:
        o["tag"] = tag
    return o


def walled_floor(half, wall_height, floor_color, wall_color):
    """A square floor of side 2 * half with walls tagged "Level" around it."""
    objects = [box("Floor", [0, -0.5, 0], [2 * half, 1, 2 * half], floor_color)]
    t = 1.0
    for name, pos, scale in [
        ("WallNorth", [0, wall_height / 2, half + t / 2], [2 * half + 2 * t, wall_height, t]),
        ("WallSouth", [0, wall_height / 2, -half - t / 2], [2 * half + 2 * t, wall_height, t]),
        ("WallEast", [half + t / 2, wall_height / 2, 0], [t, wall_height, 2 * half]),
        ("WallWest", [-half - t / 2, wall_height / 2, 0], [t, wall_height, 2 * half]),
    ]:
        objects.append(box(name, pos, scale, wall_color, tag="Level", layer=0))
    return objects


def write(name, objects):
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")


def colortiles():
    n, size, gap = 7, 4.0, 0.3
    step = size + gap
    tiles = []
    for row in range(n):
        for col in range(n):
            x = (col - (n - 1) / 2) * step
            z = (row - (n - 1) / 2) * step
            tiles.append({"name": "Tile_%d_%d" % (row, col), "layer": GROUND,
                          "transform": {"position": [round(x, 3), -0.25, round(z, 3)], "scale": [size, 0.5, size]},
                          "components": [{"type": "MeshRenderer", "mesh": "Box", "model": "models/arena_color_tile.glb",
                                          "color": [0.9, 0.9, 0.9]},
                                         {"type": "BoxCollider", "material": {"friction": 0.8}},
                                         {"type": "ColorTileView"}]})
    objects = common([0, 30, -38], [35, 0, 0])
    objects.append({"name": "Tiles", "components": [{"type": "ColorTilesRootView"}], "children": tiles})
    objects.append({"name": "ColorTilesHud", "components": [
        {"type": "Canvas", "layout": "colortiles_hud", "sortOrder": 5, "referenceResolution": [1280, 720],
         "matchWidthOrHeight": 0.5},
        {"type": "ColorTilesHudView"}]})
    objects.append(scope("colortiles", {"type": "ColorTilesGameModeInstaller", "config": "colortiles",
                                         "tilesRoot": "Tiles", "hud": "ColorTilesHud"}))
    write("mode_colortiles", objects)


def hotpotato():
    objects = common([0, 34, -40], [40, 0, 0])
    objects += walled_floor(22, 2.0, [0.5, 0.58, 0.45], [0.35, 0.3, 0.28])
    objects.append({"name": "BombMarker", "transform": {"position": [0, -50, 0], "scale": [1, 1, 1]},
                    "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": [0.95, 0.15, 0.1]},
                                   {"type": "HotPotatoView"}],
                    "children": [{"name": "Fuse", "transform": {"position": [0, 0.6, 0], "scale": [0.15, 0.5, 0.15]},
                                  "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                                                  "color": [1.0, 0.85, 0.2]}]}]})
    objects.append(scope("hotpotato", {"type": "HotPotatoInstaller", "config": "hotpotato", "marker": "BombMarker"}))
    write("mode_hotpotato", objects)


def spiked_mine(name, position):
    spikes = []
    for i, (dx, dy, dz) in enumerate([(1, 0, 0), (-1, 0, 0), (0, 1, 0), (0, -1, 0), (0, 0, 1), (0, 0, -1)]):
        rot = [90, 0, 0] if dz else ([0, 0, 90] if dx else [0, 0, 0])
        spikes.append({"name": "Spike%d" % i, "transform": {"position": [dx * 1.1, dy * 1.1, dz * 1.1],
                                                            "rotation": rot, "scale": [0.35, 0.8, 0.35]},
                       "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "model": "models/arena_spike.glb", "color": [0.75, 0.75, 0.8]}]})
    ball = {"name": "Ball", "transform": {"scale": [2.0, 2.0, 2.0]},
            "components": [{"type": "MeshRenderer", "mesh": "Sphere", "model": "models/arena_mine.glb", "modelFit": "Uniform", "color": [0.2, 0.2, 0.22]}]}
    return {"name": name, "transform": {"position": position},
            "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False, "neverSleep": True},
                           {"type": "SphereCollider", "radius": 1.3, "isTrigger": True},
                           {"type": "DamagingObjectView"}],
            "children": [ball] + spikes}


def minearena():
    objects = common([0, 36, -42], [40, 0, 0])
    objects += walled_floor(20, 2.0, [0.55, 0.52, 0.5], [0.4, 0.25, 0.2])
    # Eight slow mines rather than four fast ones: a car that keeps an eye on them can get out
    # of their way, and one that stands still is soon crossed. They start in the corners and
    # at the middle of each wall, clear of the spawn ring.
    mine_starts = [[15, 1.4, 15], [-15, 1.4, -15], [15, 1.4, -15], [-15, 1.4, 15],
                   [0, 1.4, 17], [0, 1.4, -17], [17, 1.4, 0], [-17, 1.4, 0]]
    mines = [spiked_mine("Mine%d" % i, p) for i, p in enumerate(mine_starts)]
    objects.append({"name": "Arena", "components": [{"type": "MineArenaView"}], "children": mines})
    objects.append(scope("minearena", {"type": "MineArenaInstaller", "config": "minearena", "arena": "Arena"}))
    write("mode_minearena", objects)


def deathskip():
    objects = common([0, 30, -36], [40, 0, 0])
    objects += walled_floor(20, 4.0, [0.5, 0.5, 0.58], [0.3, 0.3, 0.4])
    objects.append({"name": "DeathSkip", "transform": {"position": [0, 0.45, 0]},
                    "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False, "neverSleep": True},
                                   {"type": "BoxCollider", "size": [1.0, 0.9, 40.0], "isTrigger": True},
                                   {"type": "DamagingObjectView"}],
                    "children": [{"name": "Bar", "transform": {"scale": [1.0, 0.9, 40.0]},
                                  "components": [{"type": "MeshRenderer", "mesh": "Box", "model": "models/arena_skip_bar.glb", "color": [0.95, 0.2, 0.15]}]}]})
    objects.append(scope("deathskip", {"type": "DeathSkipGameModeInstaller", "config": "deathskip",
                                        "skipView": "DeathSkip"}))
    write("mode_deathskip", objects)


if __name__ == "__main__":
    colortiles()
    hotpotato()
    minearena()
    deathskip()
