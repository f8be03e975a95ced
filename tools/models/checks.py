"""Checks of the written models: triangle counts and the shadow-caster rules.

A node named `ShadowCaster` gives the shape its parent casts in the shadow pass. The
engine trusts it to be a child of a node with a mesh, with an identity transform and one
sub-mesh, closed and wound outward, inside the visible shape (or the model shadows itself)
and cheaper than the mesh it stands for.
"""

import json
import math
import struct

SHADOW_CASTER = "ShadowCaster"


def read_glb(path):
    """The JSON document and the binary chunk of a .glb file."""
    with open(path, "rb") as f:
        data = f.read()
    magic, _, _ = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF":
        raise ValueError(path + ": not a glTF binary")
    json_length = struct.unpack_from("<I", data, 12)[0]
    doc = json.loads(data[20:20 + json_length])
    bin_at = 20 + json_length
    bin_length = struct.unpack_from("<I", data, bin_at)[0]
    return doc, data[bin_at + 8:bin_at + 8 + bin_length]


def _accessor(doc, blob, index, fmt, width):
    a = doc["accessors"][index]
    view = doc["bufferViews"][a["bufferView"]]
    at = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    values = struct.unpack_from("<%d%s" % (a["count"] * width, fmt), blob, at)
    return [values[i:i + width] for i in range(0, len(values), width)] if width > 1 else list(values)


def mesh_triangles(doc, blob, mesh_index):
    """Per primitive: the list of triangles as three positions each."""
    result = []
    for prim in doc["meshes"][mesh_index]["primitives"]:
        positions = _accessor(doc, blob, prim["attributes"]["POSITION"], "f", 3)
        indices = _accessor(doc, blob, prim["indices"], "I", 1)
        result.append([tuple(positions[indices[t + k]] for k in range(3)) for t in range(0, len(indices), 3)])
    return result


def _key(p):
    return tuple(round(c * 1e5) for c in p)


def closed_outward(triangles):
    """True when every edge is run once each way (matched by position) and the enclosed
    volume is positive, i.e. the faces point out."""
    edges = {}
    volume = 0.0
    for a, b, c in triangles:
        ka, kb, kc = _key(a), _key(b), _key(c)
        if ka == kb or kb == kc or kc == ka:
            continue
        for e in ((ka, kb), (kb, kc), (kc, ka)):
            edges[e] = edges.get(e, 0) + 1
        volume += (a[0] * (b[1] * c[2] - b[2] * c[1]) + a[1] * (b[2] * c[0] - b[0] * c[2])
                   + a[2] * (b[0] * c[1] - b[1] * c[0]))
    return (bool(edges) and all(n == 1 for n in edges.values())
            and all((b, a) in edges for (a, b) in edges) and volume > 0.0)


def check_file(path):
    """Triangle counts per mesh node and the caster rules read back from the file; returns
    (counts, errors) with counts as [(node name, triangles)]."""
    doc, blob = read_glb(path)
    counts, errors = [], []
    nodes = doc["nodes"]
    parent = {}
    for i, n in enumerate(nodes):
        for c in n.get("children", []):
            parent[c] = i

    def triangles(node):
        return sum(len(p) for p in mesh_triangles(doc, blob, node["mesh"]))

    for i, n in enumerate(nodes):
        if "mesh" in n:
            counts.append((n["name"], triangles(n)))
        if n["name"] != SHADOW_CASTER:
            continue
        where = "%s: node %d %s" % (path, i, SHADOW_CASTER)
        owner = nodes[parent[i]] if i in parent else None
        if owner is None or "mesh" not in owner:
            errors.append(where + " is not the child of a node with a mesh")
            continue
        if any(k in n for k in ("translation", "rotation", "scale", "matrix")):
            errors.append(where + " has a transform of its own")
        if "mesh" not in n or len(doc["meshes"][n["mesh"]]["primitives"]) != 1:
            errors.append(where + " needs a mesh of exactly one sub-mesh")
            continue
        if triangles(n) >= triangles(owner):
            errors.append("%s has %d triangles, not fewer than %s's %d" % (where, triangles(n), owner["name"],
                                                                           triangles(owner)))
        if not closed_outward(mesh_triangles(doc, blob, n["mesh"])[0]):
            errors.append(where + " is not a closed solid wound outward")
    return counts, errors


def _inside_convex(point, tris, eps):
    for a, b, c in tris:
        n = _cross(_sub(b, a), _sub(c, a))
        length = math.sqrt(_dot(n, n))
        if length < 1e-12:
            continue
        if _dot(n, _sub(point, a)) / length > eps:
            return False
    return True


def _inside_by_parity(point, tris):
    # A ray in an odd direction, so it does not run along the seams of the built shapes.
    d = (0.5773, 0.6311, 0.5181)
    hits = 0
    for a, b, c in tris:
        e1, e2 = _sub(b, a), _sub(c, a)
        h = _cross(d, e2)
        det = _dot(e1, h)
        if abs(det) < 1e-12:
            continue
        s = _sub(point, a)
        u = _dot(s, h) / det
        q = _cross(s, e1)
        v = _dot(d, q) / det
        if u < 0 or v < 0 or u + v > 1:
            continue
        if _dot(e2, q) / det > 0:
            hits += 1
    return hits % 2 == 1


def _solid_triangles(part, solid):
    first, end, convex = solid
    tris = [tuple(part.positions[part.indices[t + k]] for k in range(3)) for t in range(first, end, 3)]
    return tris, convex


def outside_points(parts, caster, eps=1e-4):
    """Points of the caster (its corners, points along its edges and its face centres) that
    lie in none of the solids of `parts`; empty when the caster is inside the visible shape."""
    solids = [_solid_triangles(p, s) for p in parts for s in p.solids]
    samples = []
    for t in range(0, len(caster.indices), 3):
        a, b, c = (caster.positions[caster.indices[t + k]] for k in range(3))
        samples.append(tuple((a[i] + b[i] + c[i]) / 3.0 for i in range(3)))
        for p, q in ((a, b), (b, c), (c, a)):
            for k in range(5):
                f = k / 4.0
                samples.append(tuple(p[i] + (q[i] - p[i]) * f for i in range(3)))
    outside = []
    for point in samples:
        # The plane test is quick and exact for flat-faced convex solids; faces that bend
        # (tapered extrusions) fall back to the ray's parity.
        if not any((convex and _inside_convex(point, tris, eps)) or _inside_by_parity(point, tris)
                   for tris, convex in solids):
            outside.append(point)
    return outside


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])
