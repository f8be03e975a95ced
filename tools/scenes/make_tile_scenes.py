#!/usr/bin/env python3
"""Writes the tile arenas of the Hexagon, Hunter and Prey scenes (assets/scenes/mode_*.json).

Hexagon: six rings of hexagonal tiles 8 m apart (centre tile plus five rings, 91 tiles),
outermost ring first, centred on the origin over a void. Hunter and Prey: a floor of
breakable square tiles. Run from the repository root; the rest of each scene is written
here too so the files stay in step with the generator.
"""
import json
import math
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else "."

TILE_SPACING = 8.0           # centre to centre of neighbouring hexagons
HEX_SCALE = 9.1              # the prism's corner radius 0.5 times this: flat to flat 7.88 m
RINGS = 6                    # the centre tile is the innermost ring


def hex_ring(k):
    """Axial coordinates of ring k (k = 0 is the centre)."""
    if k == 0:
        return [(0, 0)]
    cells = []
    directions = [(1, 0), (1, -1), (0, -1), (-1, 0), (-1, 1), (0, 1)]
    q, r = -k, k  # start corner, walk the six sides
    for dq, dr in directions:
        for _ in range(k):
            cells.append((q, r))
            q, r = q + dq, r + dr
    return cells


def hex_position(q, r):
    corner_radius = TILE_SPACING / math.sqrt(3.0)
    x = corner_radius * 1.5 * q
    z = TILE_SPACING * (r + q / 2.0)
    return round(x, 4), round(z, 4)


def hexagon_level():
    rings = []
    for k in reversed(range(RINGS)):
        tiles = []
        for i, (q, r) in enumerate(hex_ring(k)):
            x, z = hex_position(q, r)
            tiles.append({
                "name": f"Tile_{k}_{i}",
                "layer": 10,
                "transform": {"position": [x, -0.5, z], "scale": [HEX_SCALE, 1, HEX_SCALE]},
                "components": [
                    {"type": "MeshCollider", "mesh": "HexagonPrism", "convex": True, "material": {"friction": 0.8}},
                    {"type": "HexagonTileView", "TimeBeforeHide": 3.0, "HideDuration": 0.6, "InactiveTime": 0.6, "ShowDuration": 0.6},
                ],
                "children": [
                    {"name": "Visual", "components": [{"type": "MeshRenderer", "mesh": "HexagonPrism", "model": "models/arena_hex_tile.glb", "color": [1, 1, 1]}]},
                    {
                        "name": "Trigger",
                        "layer": 2,
                        "transform": {"position": [0, 0.8, 0]},
                        "components": [{"type": "CylinderCollider", "radius": 0.42, "height": 0.6, "isTrigger": True}],
                    },
                ],
            })
        rings.append({"name": f"Ring_{RINGS - 1 - k}", "children": tiles})
    return {"name": "HexagonLevel", "components": [{"type": "HexagonLevelView"}], "children": rings}


MATCH_UI = {"name": "MatchUi", "components": [{"type": "GameUiInstaller", "canvas": "MatchCanvas"},
                                            {"type": "SpeedometerUiInstaller"}]}


def common_objects(camera_position, camera_rotation):
    return [
        {"name": "CameraRig", "template": "camera_rig",
         "transform": {"position": camera_position, "rotation": camera_rotation}},
        {"name": "Sun", "transform": {"rotation": [50, -40, 0]},
         "components": [{"type": "DirectionalLight", "color": [1, 0.96, 0.9], "intensity": 1.1,
                         "ambient": [0.3, 0.32, 0.38]}]},
        {"name": "Music", "components": [
            {"type": "AudioSource", "group": "Music", "loop": True, "volume": 0.5, "spatialBlend": 0},
            {"type": "MusicPlayer", "clips": ["synth:MusicLoop"]}]},
        {"name": "SpawnPoints", "components": [{"type": "SpawnPointRootView"}]},
        {"name": "MatchCanvas", "components": [
            {"type": "Canvas", "layout": "match_ui", "sortOrder": 10, "referenceResolution": [1280, 720],
             "matchWidthOrHeight": 0.5},
            {"type": "HintPanelView"}]},
    ]


def fall_zones(depth):
    return {"name": "FallZones", "components": [{"type": "TriggerZonesListView"}], "children": [
        {"name": "BelowArena", "transform": {"position": [0, depth, 0], "scale": [400, 1, 400]},
         "components": [{"type": "BoxCollider", "isTrigger": True}, {"type": "TriggerZoneView"}]}]}


def hexagon_spawn_points(count=11, ring=3):
    """Start points on a middle ring, facing along it (anticlockwise seen from above), so the
    cars set off round the arena instead of all into the centre."""
    cells = hex_ring(ring)
    points = []
    for n in range(count):
        q, r = cells[(n * len(cells)) // count]
        x, z = hex_position(q, r)
        theta = math.degrees(math.atan2(z, x))
        # Along the ring, every other car angled in or out, so they spread over the floor.
        heading = -theta + (35 if n % 2 else -35)
        points.append({"name": f"Spawn_{n}", "transform": {"position": [x, 0.6, z], "rotation": [0, round(heading, 2), 0]}})
    return points


def with_config(scene, old, new):
    """The same scene over another mode configuration (the benches' endless variants)."""
    text = json.dumps(scene).replace(f'"config": "{old}"', f'"config": "{new}"').replace(
        f'"modeConfig": "{old}"', f'"modeConfig": "{new}"')
    return json.loads(text)


def hexagon_scene():
    objects = common_objects([0, 30, -52], [30, 0, 0])
    objects = [o for o in objects if o["name"] != "SpawnPoints"]
    objects.append({"name": "SpawnPoints", "components": [{"type": "SpawnPointRootView"}],
                    "children": hexagon_spawn_points()})
    objects.append(hexagon_level())
    objects.append(fall_zones(-12))
    objects.append({"name": "SceneScope", "components": [{"type": "InstallerLifetimeScope"}], "children": [
        {"name": "GeneralGame", "components": [{"type": "GeneralGameInstaller"}]},
        {"name": "Mode", "components": [
            {"type": "HexagonGameModeInstaller", "config": "hexagon", "level": "HexagonLevel"},
            {"type": "GameOverInstaller", "fallZones": "FallZones"}]},
        {"name": "Player", "components": [{"type": "PlayerInstaller"}]},
        {"name": "Bots", "components": [{"type": "BotInstaller", "pool": "bots_sumo", "modeConfig": "hexagon"}]},
        {"name": "Camera", "components": [{"type": "CameraInstaller", "cameraView": "CameraRig"},
                                           {"type": "RigCameraInstaller"}]},
        MATCH_UI,
    ]})
    return {"objects": objects}


FLOOR_TILES = 12             # per side
FLOOR_TILE_SIZE = 5.0        # metres
KERB_PIECES = 16             # per side: 3.875 m each, a stripe of each colour


def tile_floor():
    tiles = []
    half = (FLOOR_TILES - 1) * FLOOR_TILE_SIZE / 2.0
    for i in range(FLOOR_TILES):
        for j in range(FLOOR_TILES):
            light = (i + j) % 2 == 0
            tiles.append({
                "name": f"Tile_{i}_{j}",
                "layer": 10,
                "transform": {"position": [round(i * FLOOR_TILE_SIZE - half, 3), -0.5, round(j * FLOOR_TILE_SIZE - half, 3)],
                              "scale": [FLOOR_TILE_SIZE, 1, FLOOR_TILE_SIZE]},
                "components": [
                    {"type": "MeshRenderer", "mesh": "Box", "model": "models/arena_floor_tile.glb", "color": [0.86, 0.84, 0.78] if light else [0.62, 0.66, 0.72]},
                    {"type": "BoxCollider", "material": {"friction": 0.8}},
                    {"type": "Rigidbody", "mass": 80, "isKinematic": True, "angularDrag": 0.5},
                    {"type": "ExplodableTileView"},
                ],
            })
    # A low kerb round the floor: cars leave it only through the holes. Each side is one
    # collider drawn as a row of striped kerb pieces, so the stripes keep their length.
    edge = FLOOR_TILES * FLOOR_TILE_SIZE / 2.0 + 0.5
    length = FLOOR_TILES * FLOOR_TILE_SIZE + 2.0
    pieces = KERB_PIECES
    piece = length / pieces
    walls = []
    for name, position, scale in (("North", [0, 0.4, edge], [length, 0.8, 1]), ("South", [0, 0.4, -edge], [length, 0.8, 1]),
                                  ("East", [edge, 0.4, 0], [1, 0.8, length]), ("West", [-edge, 0.4, 0], [1, 0.8, length])):
        walls.append({"name": f"Kerb{name}", "tag": "Level", "transform": {"position": position, "scale": scale},
                      "components": [{"type": "BoxCollider"}]})
        along_z = scale[2] > scale[0]
        for i in range(pieces):
            offset = round(-length / 2.0 + (i + 0.5) * piece, 4)
            at = [position[0], position[1], position[2] + offset] if along_z else [position[0] + offset, position[1], position[2]]
            walls.append({"name": f"Kerb{name}Piece{i}",
                          "transform": {"position": at, "rotation": [0, 90 if along_z else 0, 0],
                                        "scale": [round(piece, 4), 0.8, 1]},
                          "components": [{"type": "MeshRenderer", "mesh": "Box", "model": "models/arena_kerb.glb",
                                          "color": [0.85, 0.3, 0.2]}]})
    return {"name": "TileFloor", "components": [{"type": "ExplodableTilesRootView"}],
            "children": tiles + [{"name": "Kerb", "children": walls}]}


def templates():
    bomb = {"name": "HunterBomb", "components": [
        {"type": "HunterBombView"},
        {"type": "Rigidbody", "mass": 20, "drag": 0.05},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "MeshRenderer", "mesh": "Sphere", "model": "models/arena_bomb.glb", "modelFit": "Uniform", "color": [0.12, 0.12, 0.14], "smoothness": 0.8}],
        "transform": {"scale": [1.4, 1.4, 1.4]},
        "children": [{"name": "Explosion", "transform": {"rotation": [-90, 0, 0]}, "components": [
            {"type": "DestructionView"},
            {"type": "ParticleSystem", "playOnAwake": False, "rate": 400, "duration": 0.25, "speed": 14,
             "speedRandomness": 0.5, "coneAngle": 80, "lifetime": 0.9, "startSize": 1.6, "endSize": 0.2,
             "startColor": [1, 0.8, 0.3, 1], "endColor": [0.5, 0.15, 0.05, 0], "gravity": [0, -2, 0], "worldSpace": True,
             "maxParticles": 200, "additive": True},
            {"type": "AudioSource", "synth": "Boom", "spatialBlend": 1, "volume": 0.9}]}]}
    crater = {"name": "BombCrater", "components": [
        {"type": "MeshRenderer", "mesh": "Cylinder", "color": [0.95, 0.35, 0.1, 0.35], "transparent": True, "lit": False}],
        "children": []}
    craft = {"name": "HunterCraft", "components": [{"type": "HunterPlayerView"}], "children": [
        {"name": "Hull", "transform": {"position": [0, 1.5, 0], "scale": [6, 0.8, 6]},
         "components": [{"type": "MeshRenderer", "mesh": "HexagonPrism", "color": [0.85, 0.2, 0.25]}]},
        {"name": "DropPoint", "transform": {"position": [0, -1.5, 0]}, "components": [{"type": "BombShooterView"}]}]}
    hunter_bot = {"name": "HunterBot", "components": [{"type": "HunterBotView"}], "children": [
        {"name": "Hull", "transform": {"scale": [5, 0.8, 5]},
         "components": [{"type": "MeshRenderer", "mesh": "HexagonPrism", "color": [0.85, 0.2, 0.25]}]},
        {"name": "Light", "transform": {"position": [0, -0.5, 0], "scale": [1.2, 0.3, 1.2]},
         "components": [{"type": "MeshRenderer", "mesh": "Sphere", "color": [1, 0.9, 0.3], "lit": False}]},
        {"name": "DropPoint", "transform": {"position": [0, -1.5, 0]}, "components": [{"type": "BombShooterView"}]}]}
    return {"tile_floor": tile_floor(), "hunter_bomb": bomb, "bomb_crater": crater, "hunter_craft": craft,
            "hunter_bot": hunter_bot}


def tile_mode_scene(mode):
    hunter = mode == "hunter"
    camera = [0, 40, -48] if not hunter else [0, 75, -20]
    rotation = [38, 0, 0] if not hunter else [72, 0, 0]
    objects = common_objects(camera, rotation)
    objects.append(fall_zones(-14))
    objects.append({"name": "Bombs", "components": [{"type": "BombRootView"}]})
    scope = [
        {"name": "GeneralGame", "components": [{"type": "GeneralGameInstaller"}]},
        {"name": "Level", "components": [{"type": "HunterLevelInstaller", "level": "tile_floor"}]},
    ]
    if hunter:
        objects.append({"name": "HunterUi", "transform": {"position": [0, -1.1, 2.6]}, "components": [{"type": "HunterUiView"}],
                        "children": [
                            {"name": "ReloadBack", "transform": {"scale": [1.2, 0.08, 0.01]},
                             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": [0.1, 0.1, 0.1, 0.6],
                                             "transparent": True, "lit": False}]},
                            {"name": "Reload", "transform": {"position": [0, 0, -0.01], "scale": [1.2, 0.06, 0.01]},
                             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": [1, 0.75, 0.2], "lit": False},
                                            {"type": "CooldownBarView"}]},
                            {"name": "Crosshair", "transform": {"position": [0, 1.1, 0.5], "scale": [0.05, 0.05, 0.01]},
                             "components": [{"type": "MeshRenderer", "mesh": "Box", "color": [1, 1, 1], "lit": False},
                                            {"type": "HunterCrosshairView"}]}]})
        scope += [
            {"name": "Mode", "components": [
                {"type": "HunterGameModeInstaller", "config": "hunter", "bombRoot": "Bombs", "ui": "HunterUi"},
                {"type": "HunterGameOverInstaller", "fallZones": "FallZones"}]},
            {"name": "Bots", "components": [{"type": "BotInstaller", "pool": "bots_sumo", "modeConfig": "hunter"}]},
            {"name": "Camera", "components": [{"type": "CameraInstaller", "cameraView": "CameraRig"}]},
            {"name": "MatchUi", "components": [{"type": "GameUiInstaller", "canvas": "MatchCanvas"}]},
        ]
    else:
        scope += [
            {"name": "Mode", "components": [
                {"type": "PreyGameModeInstaller", "config": "prey", "bombRoot": "Bombs"},
                {"type": "PreyGameOverInstaller", "fallZones": "FallZones"}]},
            {"name": "Player", "components": [{"type": "PlayerInstaller"}]},
            {"name": "Bots", "components": [{"type": "BotInstaller", "pool": "bots_sumo", "modeConfig": "prey"}]},
            {"name": "Camera", "components": [{"type": "CameraInstaller", "cameraView": "CameraRig"},
                                               {"type": "RigCameraInstaller"}]},
            MATCH_UI,
        ]
    objects.append({"name": "SceneScope", "components": [{"type": "InstallerLifetimeScope"}], "children": scope})
    return {"objects": objects}


def write_template(name, template):
    with open(f"{ROOT}/assets/templates/{name}.json", "w") as out:
        json.dump(template, out, indent=1)
        out.write("\n")


def write(name, scene):
    with open(f"{ROOT}/assets/scenes/{name}.json", "w") as out:
        json.dump(scene, out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    write("mode_hexagon", hexagon_scene())
    write("mode_hunter", tile_mode_scene("hunter"))
    write("mode_prey", tile_mode_scene("prey"))
    write("bench_hexagon", with_config(hexagon_scene(), "hexagon", "hexagon_bench"))
    write("bench_hunter", with_config(tile_mode_scene("hunter"), "hunter", "hunter_bench"))
    for name, template in templates().items():
        write_template(name, template)
