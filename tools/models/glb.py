"""Small glTF 2.0 binary writer and flat-shaded low-poly building blocks.

Only the standard library: the output is byte-identical for the same source, so the
committed .glb files can be regenerated and compared.
"""

import json
import math
import struct


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _norm(v):
    length = math.sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2])
    return (0.0, 1.0, 0.0) if length < 1e-12 else (v[0] / length, v[1] / length, v[2] / length)


class Part:
    """Triangles of one material; every face gets its own vertices (flat shading)."""

    def __init__(self, material):
        self.material = material
        self.positions = []
        self.normals = []
        self.indices = []
        # Index ranges of the closed solids added, (first, end, convex): the checks test that a
        # shadow caster lies inside them.
        self.solids = []

    def _solid(self, first_index, convex=True):
        self.solids.append((first_index, len(self.indices), convex))
        return self

    def polygon(self, points):
        """A planar convex polygon, counter-clockwise seen from outside."""
        n = _norm(_cross(_sub(points[1], points[0]), _sub(points[2], points[0])))
        if len(points) > 3:
            # Newell's normal is robust for slightly non-planar quads.
            nx = ny = nz = 0.0
            for i, p in enumerate(points):
                q = points[(i + 1) % len(points)]
                nx += (p[1] - q[1]) * (p[2] + q[2])
                ny += (p[2] - q[2]) * (p[0] + q[0])
                nz += (p[0] - q[0]) * (p[1] + q[1])
            n = _norm((nx, ny, nz))
        base = len(self.positions)
        for p in points:
            self.positions.append(tuple(float(c) for c in p))
            self.normals.append(n)
        for i in range(1, len(points) - 1):
            self.indices += [base, base + i, base + i + 1]
        return self

    def _turn_inside_out(self, first_vertex, first_index):
        """Reverses the winding and normals of everything added since the given counts."""
        for t in range(first_index, len(self.indices), 3):
            self.indices[t + 1], self.indices[t + 2] = self.indices[t + 2], self.indices[t + 1]
        for i in range(first_vertex, len(self.normals)):
            n = self.normals[i]
            self.normals[i] = (-n[0], -n[1], -n[2])

    def box(self, center, half):
        cx, cy, cz = center
        hx, hy, hz = half
        v = [(cx + sx * hx, cy + sy * hy, cz + sz * hz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
        # index = (sx>0)*4 + (sy>0)*2 + (sz>0)
        faces = [(4, 6, 7, 5), (0, 1, 3, 2), (2, 3, 7, 6), (0, 4, 5, 1), (1, 5, 7, 3), (0, 2, 6, 4)]
        first = len(self.indices)
        for f in faces:
            self.polygon([v[i] for i in f])
        return self._solid(first)

    def extrude_profile(self, profile, widths, x_center=0.0):
        """A convex side outline of (z, y) points, forward along the bottom and back over the top,
        extruded along x;
        widths holds each point's half width, so roofs and bonnets can taper."""
        mark = (len(self.positions), len(self.indices))
        n = len(profile)
        left = [(x_center - widths[i], profile[i][1], profile[i][0]) for i in range(n)]
        right = [(x_center + widths[i], profile[i][1], profile[i][0]) for i in range(n)]
        self.polygon(right)
        self.polygon(list(reversed(left)))
        for i in range(n):
            j = (i + 1) % n
            self.polygon([right[j], right[i], left[i], left[j]])
        self._turn_inside_out(*mark)
        return self._solid(mark[1])

    def cylinder_x(self, center, radius, half_width, segments=16, caps=True, inner=None):
        """A cylinder along x; with `inner` it is a tube (a tyre) open in the middle."""
        mark = (len(self.positions), len(self.indices))
        cx, cy, cz = center
        ring = [(cy + radius * math.cos(2 * math.pi * k / segments), cz + radius * math.sin(2 * math.pi * k / segments))
                for k in range(segments)]
        for k in range(segments):
            a, b = ring[k], ring[(k + 1) % segments]
            self.polygon([(cx + half_width, b[0], b[1]), (cx + half_width, a[0], a[1]),
                          (cx - half_width, a[0], a[1]), (cx - half_width, b[0], b[1])][::-1])
        # Everything is wound inward here and turned outward at the end, so the caps and
        # the tyre's sides face out as the tread does and the solid is closed.
        if inner is not None:
            inner_ring = [(cy + inner * math.cos(2 * math.pi * k / segments),
                           cz + inner * math.sin(2 * math.pi * k / segments)) for k in range(segments)]
            for side in (1, -1):
                x = cx + side * half_width
                for k in range(segments):
                    a, b = ring[k], ring[(k + 1) % segments]
                    c, d = inner_ring[(k + 1) % segments], inner_ring[k]
                    quad = [(x, a[0], a[1]), (x, b[0], b[1]), (x, c[0], c[1]), (x, d[0], d[1])]
                    self.polygon(quad[::-1] if side > 0 else quad)
            # The tube's inner wall, facing the axle.
            for k in range(segments):
                a, b = inner_ring[k], inner_ring[(k + 1) % segments]
                self.polygon([(cx + half_width, b[0], b[1]), (cx + half_width, a[0], a[1]),
                              (cx - half_width, a[0], a[1]), (cx - half_width, b[0], b[1])])
        elif caps:
            right = [(cx + half_width, p[0], p[1]) for p in ring]
            left = [(cx - half_width, p[0], p[1]) for p in ring]
            self.polygon(right[::-1])
            self.polygon(left)
        self._turn_inside_out(*mark)
        return self._solid(mark[1], convex=inner is None) if (caps or inner is not None) else self

    def sphere(self, center, radius, rings=6, segments=10):
        mark = (len(self.positions), len(self.indices))
        cx, cy, cz = center

        def at(r, s):
            theta = math.pi * r / rings
            phi = 2 * math.pi * s / segments
            return (cx + radius * math.sin(theta) * math.cos(phi), cy + radius * math.cos(theta),
                    cz + radius * math.sin(theta) * math.sin(phi))

        for r in range(rings):
            for s in range(segments):
                a, b, c, d = at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r + 1, s)
                if r == 0:
                    self.polygon([a, c, d][::-1])
                elif r == rings - 1:
                    self.polygon([a, b, c][::-1])
                else:
                    self.polygon([a, b, c, d][::-1])
        self._turn_inside_out(*mark)
        return self._solid(mark[1])

    def spindle_y(self, center, radius, half_height, segments=8):
        """Two cones base to base along y: a spike that points both ways."""
        cx, cy, cz = center
        ring = [(cx + radius * math.cos(2 * math.pi * k / segments), cy, cz + radius * math.sin(2 * math.pi * k / segments))
                for k in range(segments)]
        top, bottom = (cx, cy + half_height, cz), (cx, cy - half_height, cz)
        first = len(self.indices)
        for k in range(segments):
            a, b = ring[k], ring[(k + 1) % segments]
            self.polygon([a, top, b])
            self.polygon([b, bottom, a])
        return self._solid(first)

    def prism_y(self, center, radius, half_height, sides=6, angle0=0.0):
        """An upright prism (a hexagonal tile with sides=6)."""
        cx, cy, cz = center
        ring = [(cx + radius * math.cos(angle0 + 2 * math.pi * k / sides),
                 cz + radius * math.sin(angle0 + 2 * math.pi * k / sides)) for k in range(sides)]
        top = [(p[0], cy + half_height, p[1]) for p in ring]
        bottom = [(p[0], cy - half_height, p[1]) for p in ring]
        first = len(self.indices)
        self.polygon(top[::-1])
        self.polygon(bottom)
        for k in range(sides):
            j = (k + 1) % sides
            self.polygon([bottom[k], bottom[j], top[j], top[k]][::-1])
        return self._solid(first)


    def star_prism_x(self, center, radii, half_width, angle0=0.0):
        """A prism along x over a ring that is star-shaped round the axle (a knobbly tyre):
        `radii` gives the ring's radius at evenly spaced angles; the caps are fans from the axle."""
        cx, cy, cz = center
        n = len(radii)
        ring = [(cy + r * math.cos(angle0 + 2 * math.pi * k / n), cz + r * math.sin(angle0 + 2 * math.pi * k / n))
                for k, r in enumerate(radii)]
        first = len(self.indices)
        for k in range(n):
            a, b = ring[k], ring[(k + 1) % n]
            self.polygon([(cx - half_width, a[0], a[1]), (cx - half_width, b[0], b[1]),
                          (cx + half_width, b[0], b[1]), (cx + half_width, a[0], a[1])])
        for side in (1, -1):
            x = cx + side * half_width
            for k in range(n):
                a, b = ring[k], ring[(k + 1) % n]
                tri = [(x, cy, cz), (x, a[0], a[1]), (x, b[0], b[1])]
                self.polygon(tri if side > 0 else tri[::-1])
        return self._solid(first, convex=False)

    def loft_y(self, levels):
        """A solid through horizontal rings stacked from the bottom up, each a list of (x, z)
        points counter-clockwise from +x toward +z (all rings the same count); the lowest and
        highest rings are capped. Bevels and chamfers are a narrower ring at the top."""
        first = len(self.indices)
        rings = [[(x, y, z) for (x, z) in ring] for (y, ring) in levels]
        n = len(rings[0])
        self.polygon(rings[0])
        self.polygon(rings[-1][::-1])
        for lo, hi in zip(rings, rings[1:]):
            for k in range(n):
                j = (k + 1) % n
                self.polygon([hi[k], hi[j], lo[j], lo[k]])
        return self._solid(first)


def srgb_to_linear(c):
    return round(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4, 6)


def material(name, color, metallic=0.0, roughness=0.6, emissive=None, alpha=False):
    """Colours are given as shown (sRGB) and stored linear, as glTF wants."""
    base = [srgb_to_linear(c) for c in color[:3]] + [color[3]]
    m = {"name": name, "pbrMetallicRoughness": {"baseColorFactor": base, "metallicFactor": metallic,
                                                "roughnessFactor": roughness}}
    if emissive is not None:
        m["emissiveFactor"] = [srgb_to_linear(c) for c in emissive]
    if alpha:
        m["alphaMode"] = "BLEND"
    return m


class Node:
    def __init__(self, name, parts=None, translation=(0.0, 0.0, 0.0), children=None):
        self.name = name
        self.parts = parts or []
        self.translation = translation
        self.children = children or []


def write_glb(path, root, materials):
    """Writes the node tree under `root`; each node's parts become one mesh whose primitives
    are the parts (one sub-mesh per material)."""
    material_index = {m["name"]: i for i, m in enumerate(materials)}
    doc = {"asset": {"version": "2.0", "generator": "tools/models"}, "scene": 0, "scenes": [{"nodes": [0]}],
           "nodes": [], "meshes": [], "materials": materials, "accessors": [], "bufferViews": [], "buffers": []}
    blob = bytearray()

    def add_view(data, target):
        while len(blob) % 4:
            blob.append(0)
        doc["bufferViews"].append({"buffer": 0, "byteOffset": len(blob), "byteLength": len(data), "target": target})
        blob.extend(data)
        return len(doc["bufferViews"]) - 1

    def add_accessor(view, component, count, kind, lo=None, hi=None):
        a = {"bufferView": view, "componentType": component, "count": count, "type": kind}
        if lo is not None:
            a["min"], a["max"] = lo, hi
        doc["accessors"].append(a)
        return len(doc["accessors"]) - 1

    def r(v):
        return round(v, 5) + 0.0

    def add_node(node):
        index = len(doc["nodes"])
        entry = {"name": node.name}
        doc["nodes"].append(entry)
        if any(abs(c) > 0 for c in node.translation):
            entry["translation"] = [r(c) for c in node.translation]
        if node.parts:
            prims = []
            for part in node.parts:
                pos = [tuple(r(c) for c in p) for p in part.positions]
                pos_bytes = b"".join(struct.pack("<3f", *p) for p in pos)
                nrm_bytes = b"".join(struct.pack("<3f", *(r(c) for c in n)) for n in part.normals)
                idx_bytes = struct.pack("<%dI" % len(part.indices), *part.indices)
                lo = [min(p[k] for p in pos) for k in range(3)]
                hi = [max(p[k] for p in pos) for k in range(3)]
                pa = add_accessor(add_view(pos_bytes, 34962), 5126, len(pos), "VEC3", lo, hi)
                na = add_accessor(add_view(nrm_bytes, 34962), 5126, len(pos), "VEC3")
                ia = add_accessor(add_view(idx_bytes, 34963), 5125, len(part.indices), "SCALAR")
                prims.append({"attributes": {"POSITION": pa, "NORMAL": na}, "indices": ia,
                              "material": material_index[part.material]})
            doc["meshes"].append({"name": node.name, "primitives": prims})
            entry["mesh"] = len(doc["meshes"]) - 1
        if node.children:
            entry["children"] = [add_node(c) for c in node.children]
        return index

    add_node(root)
    while len(blob) % 4:
        blob.append(0)
    doc["buffers"].append({"byteLength": len(blob)})
    text = json.dumps(doc, separators=(",", ":")).encode("utf-8")
    while len(text) % 4:
        text += b" "
    total = 12 + 8 + len(text) + 8 + len(blob)
    with open(path, "wb") as f:
        f.write(struct.pack("<4sII", b"glTF", 2, total))
        f.write(struct.pack("<I4s", len(text), b"JSON"))
        f.write(text)
        f.write(struct.pack("<I4s", len(blob), b"BIN\0"))
        f.write(bytes(blob))
