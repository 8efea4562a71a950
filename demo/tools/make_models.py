#!/usr/bin/env python3
"""Writes the demo's four models with their textures into demo/Data/Models.

Standard library only, deterministic: running it twice gives the same bytes.
- Barrel.obj: an eight-sided barrel; its sides use the material "Wood" (Barrel_Wood.png with
  Barrel_Wood_normal.png), its lids the material "Lid", which has no files and so keeps the
  model-wide Barrel.png.
- Lamp.gltf: a post (material "Metal") with a glowing bulb (material "Glow", with
  Lamp_Glow_emissive.png); Lamp.png and Lamp_dxnormal.png are the model-wide maps.
- Totem.md3: two frames; the surface "body" names the shader "Stone" (Totem_Stone.png), the
  surface "cap" names none and bobs up in frame 1.
- Blob.mdl: an octahedron that squashes in frame 1; Blob.png is its texture.
- Crate.png: the model-wide texture of the hand-written Crate.obj, whose one mesh has no material
  of its own, so a static crate decoration can join the level geometry.
Usage: make_models.py [DATA_FOLDER]   (default: the demo's Data folder)
"""
import base64
import json
import math
import os
import re
import struct
import sys

import png_writer

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "Data")
NORMAL_TABLE = os.path.join(HERE, "..", "..", "src", "media", "models", "vertex_normal_table.cpp")
TEXTURE_SIZE = 64


def model_path(name):
    return os.path.join(DATA, "Models", name)


def write_bytes(name, data):
    os.makedirs(os.path.dirname(model_path(name)), exist_ok=True)
    with open(model_path(name), "wb") as f:
        f.write(data)


def write_texture(name, pixel):
    png_writer.write_png(model_path(name), TEXTURE_SIZE, TEXTURE_SIZE, pixel)


# Geometry: flat-shaded triangles in a Z-up space, counter-clockwise seen from outside. Each
# triangle is three (position, normal, uv) corners of its own.

def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def face_normal(a, b, c):
    u, v = sub(b, a), sub(c, a)
    n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    length = math.sqrt(sum(x * x for x in n)) or 1.0
    return tuple(x / length for x in n)


def triangle(a, b, c, uvs):
    n = face_normal(a, b, c)
    return [(a, n, uvs[0]), (b, n, uvs[1]), (c, n, uvs[2])]


def prism_sides(sides, radius, bottom, top):
    corners = [(radius * math.cos(2 * math.pi * i / sides), radius * math.sin(2 * math.pi * i / sides))
               for i in range(sides)]
    tris = []
    for i in range(sides):
        (x0, y0), (x1, y1) = corners[i], corners[(i + 1) % sides]
        u0, u1 = i / sides, (i + 1) / sides
        tris.append(triangle((x0, y0, bottom), (x1, y1, bottom), (x1, y1, top), [(u0, 0), (u1, 0), (u1, 1)]))
        tris.append(triangle((x0, y0, bottom), (x1, y1, top), (x0, y0, top), [(u0, 0), (u1, 1), (u0, 1)]))
    return tris


def prism_caps(sides, radius, bottom, top):
    tris = []
    for i in range(sides):
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        p0, p1 = (radius * math.cos(a0), radius * math.sin(a0)), (radius * math.cos(a1), radius * math.sin(a1))
        uv0 = (0.5 + 0.5 * math.cos(a0), 0.5 + 0.5 * math.sin(a0))
        uv1 = (0.5 + 0.5 * math.cos(a1), 0.5 + 0.5 * math.sin(a1))
        tris.append(triangle((0, 0, top), (p0[0], p0[1], top), (p1[0], p1[1], top), [(0.5, 0.5), uv0, uv1]))
        tris.append(triangle((0, 0, bottom), (p1[0], p1[1], bottom), (p0[0], p0[1], bottom), [(0.5, 0.5), uv1, uv0]))
    return tris


def pyramid(radius, bottom, top):
    sides = prism_caps(4, radius, bottom, bottom)[1::2]  # the downward base
    apex = (0, 0, top)
    for i in range(4):
        a0, a1 = math.pi / 2 * i, math.pi / 2 * (i + 1)
        p0 = (radius * math.cos(a0), radius * math.sin(a0), bottom)
        p1 = (radius * math.cos(a1), radius * math.sin(a1), bottom)
        sides.append(triangle(p0, p1, apex, [(0, 1), (1, 1), (0.5, 0)]))
    return sides


def octahedron(radius, height):
    tris = []
    for i in range(4):
        a0, a1 = math.pi / 2 * i, math.pi / 2 * (i + 1)
        p0 = (radius * math.cos(a0), radius * math.sin(a0), 0)
        p1 = (radius * math.cos(a1), radius * math.sin(a1), 0)
        tris.append(triangle(p0, p1, (0, 0, height), [(i / 4, 0.5), ((i + 1) / 4, 0.5), ((i + 0.5) / 4, 0)]))
        tris.append(triangle(p1, p0, (0, 0, -height), [((i + 1) / 4, 0.5), (i / 4, 0.5), ((i + 0.5) / 4, 1)]))
    return tris


def corners(tris):
    return [corner for tri in tris for corner in tri]


def lifted(tris, height):
    """The corners of tris, moved up by height."""
    return [(sub(p, (0, 0, -height)), n, uv) for p, n, uv in corners(tris)]


# Textures.

def stripes(base, line, across):
    def pixel(x, y):
        coord = x if across else y
        return (*(line if coord % 16 < 2 else base), 255)
    return pixel


def bumps_normal_map(x, y):
    """Rounded bumps in tangent space, 0.5-biased RGB."""
    dx = math.sin(2 * math.pi * x / 16) * 0.4
    dy = math.sin(2 * math.pi * y / 16) * 0.4
    length = math.sqrt(dx * dx + dy * dy + 1)
    return (128 + 127 * dx / length, 128 + 127 * dy / length, 128 + 127 / length, 255)


def glow(x, y):
    d = math.hypot(x + 0.5 - TEXTURE_SIZE / 2, y + 0.5 - TEXTURE_SIZE / 2) / (TEXTURE_SIZE / 2)
    v = max(0.0, 1.0 - d)
    return (255 * v, 230 * v, 120 * v, 255)


# Barrel: OBJ, Z-up, 1 unit = 128 engine units once imported.

def write_barrel():
    lines = ["# Barrel: eight staves of material Wood, two lids of material Lid.", "o Barrel"]
    vertex = 1

    def group(name, material, tris):
        nonlocal vertex
        out = [f"g {name}", f"usemtl {material}"]
        for p, n, uv in corners(tris):
            out.append("v %.6f %.6f %.6f" % p)
            out.append("vn %.6f %.6f %.6f" % n)
            out.append("vt %.6f %.6f" % uv)
        for _ in tris:
            out.append("f " + " ".join(f"{i}/{i}/{i}" for i in range(vertex, vertex + 3)))
            vertex += 3
        return out

    lines += group("Staves", "Wood", prism_sides(8, 0.25, 0.0, 0.5))
    lines += group("Lids", "Lid", prism_caps(8, 0.25, 0.0, 0.5))
    write_bytes("Barrel.obj", ("\n".join(lines) + "\n").encode())
    write_texture("Barrel.png", stripes((90, 60, 35), (50, 30, 15), True))
    write_texture("Barrel_Wood.png", stripes((150, 100, 55), (70, 45, 20), True))
    write_texture("Barrel_Wood_normal.png", bumps_normal_map)


# Lamp: glTF 2.0 with its buffer inside the file (Y-up, as the format is).

def to_y_up(p):
    return (p[0], p[2], -p[1])


def write_lamp():
    parts = [("Post", "Metal", corners(prism_sides(4, 0.08, 0.0, 0.5) + prism_caps(4, 0.08, 0.0, 0.5))),
             ("Bulb", "Glow", lifted(octahedron(0.16, 0.16), 0.66))]
    buffer = bytearray()
    views, accessors, meshes, nodes = [], [], [], []

    def add_view(data, count, kind, component, target, bounds=None):
        while len(buffer) % 4:
            buffer.append(0)
        views.append({"buffer": 0, "byteOffset": len(buffer), "byteLength": len(data), "target": target})
        buffer.extend(data)
        accessor = {"bufferView": len(views) - 1, "componentType": component, "count": count, "type": kind}
        if bounds:
            accessor["min"], accessor["max"] = bounds
        accessors.append(accessor)
        return len(accessors) - 1

    for index, (name, _material, cs) in enumerate(parts):
        positions = [to_y_up(p) for p, _, _ in cs]
        bounds = ([min(p[a] for p in positions) for a in range(3)], [max(p[a] for p in positions) for a in range(3)])
        attributes = {
            "POSITION": add_view(b"".join(struct.pack("<3f", *p) for p in positions), len(cs), "VEC3", 5126,
                                 34962, bounds),
            "NORMAL": add_view(b"".join(struct.pack("<3f", *to_y_up(n)) for _, n, _ in cs), len(cs), "VEC3",
                               5126, 34962),
            "TEXCOORD_0": add_view(b"".join(struct.pack("<2f", *uv) for _, _, uv in cs), len(cs), "VEC2", 5126,
                                   34962),
        }
        indices = add_view(b"".join(struct.pack("<H", i) for i in range(len(cs))), len(cs), "SCALAR", 5123, 34963)
        meshes.append({"name": name, "primitives": [{"attributes": attributes, "indices": indices,
                                                     "material": index}]})
        nodes.append({"name": name, "mesh": index})

    document = {
        "asset": {"version": "2.0", "generator": "make_models.py"},
        "scene": 0,
        "scenes": [{"nodes": list(range(len(nodes)))}],
        "nodes": nodes,
        "meshes": meshes,
        "materials": [{"name": material} for _, material, _ in parts],
        "buffers": [{"byteLength": len(buffer),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(bytes(buffer)).decode()}],
        "bufferViews": views,
        "accessors": accessors,
    }
    write_bytes("Lamp.gltf", (json.dumps(document, indent=1) + "\n").encode())
    write_texture("Lamp.png", stripes((120, 120, 130), (60, 60, 70), False))
    write_texture("Lamp_dxnormal.png", bumps_normal_map)
    write_texture("Lamp_Glow.png", lambda x, y: (250, 240, 200, 255))
    write_texture("Lamp_Glow_emissive.png", glow)


# Totem: MD3, Z-up, vertices in 1/64 units.

def md3_normal_bytes(n):
    """The packed angles whose decoding in the engine gives the Z-up normal n."""
    x, y, z = n[0], n[2], -n[1]  # the engine's Y-up form of n
    lng = math.acos(max(-1.0, min(1.0, y)))
    lat = math.atan2(-z, x) % (2 * math.pi)
    return round(lng * 255 / 6.283) % 256, round(lat * 255 / 6.283) % 256


def md3_surface(name, shaders, frames):
    """frames: per frame, the same count of corners; triangles are consecutive corners."""
    count = len(frames[0])
    body = bytearray()
    triangles = b"".join(struct.pack("<3i", i, i + 1, i + 2) for i in range(0, count, 3))
    shader_block = b"".join(struct.pack("<64si", s.encode(), i) for i, s in enumerate(shaders))
    uvs = b"".join(struct.pack("<2f", uv[0], 1 - uv[1]) for _, _, uv in frames[0])
    vertices = bytearray()
    for frame in frames:
        for p, n, _ in frame:
            vertices += struct.pack("<3h", *(round(c * 64) for c in p)) + bytes(md3_normal_bytes(n))
    o_tri = 108
    o_shader = o_tri + len(triangles)
    o_uv = o_shader + len(shader_block)
    o_vert = o_uv + len(uvs)
    o_end = o_vert + len(vertices)
    body += struct.pack("<4s64s5i5i", b"IDP3", name.encode(), 0, len(frames), len(shaders), count, count // 3,
                        o_tri, o_shader, o_uv, o_vert, o_end)
    return bytes(body) + triangles + shader_block + uvs + bytes(vertices)


def md3_header_and_frames(frame_count, surface_count, surfaces_size):
    o_frames = 108
    o_surfaces = o_frames + 56 * frame_count
    header = struct.pack("<4si64s9i", b"IDP3", 15, b"Totem", 0, frame_count, 0, surface_count, 0, o_frames,
                         o_frames + 56 * frame_count, o_surfaces, o_surfaces + surfaces_size)
    frames = b"".join(struct.pack("<10f16s", -40, -40, 0, 40, 40, 100, 0, 0, 0, 80, f"frame{f}".encode())
                      for f in range(frame_count))
    return header + frames


def write_totem():
    body = corners(prism_sides(4, 40, 0, 64) + prism_caps(4, 40, 0, 64))
    cap = pyramid(34, 64, 90)
    surfaces = md3_surface("body", ["Stone"], [body, body]) + md3_surface("cap", [], [lifted(cap, 0), lifted(cap, 8)])
    write_bytes("Totem.md3", md3_header_and_frames(2, 2, len(surfaces)) + surfaces)
    write_texture("Totem.png", stripes((60, 140, 70), (30, 80, 40), False))
    write_texture("Totem_Stone.png", stripes((140, 135, 125), (90, 85, 80), False))
    write_texture("Totem_Stone_normal.png", bumps_normal_map)


# Blob: MDL, Z-up, packed byte vertices scaled and moved by the header.

def vertex_normal_table():
    """The engine's 162 packed normals, read from its source so that both always agree."""
    with open(NORMAL_TABLE) as f:
        numbers = [float(v) for v in re.findall(r"-?\d+\.\d+", f.read())]
    return [tuple(numbers[i:i + 3]) for i in range(0, len(numbers) - 2, 3)][:162]


# Per axis: the packed bytes 0..255 times the scale plus the origin cover x, y in -400..416 and
# z in -20..617, so the blob stands on z = 0.
MDL_SCALE, MDL_ORIGIN, SKIN = (3.2, 3.2, 2.5), (-400.0, -400.0, -20.0), 8


def write_blob():
    table = vertex_normal_table()
    frames = [lifted(octahedron(300, 300), 300), lifted(octahedron(360, 200), 200)]
    count = len(frames[0])

    def packed(p, n):
        index = max(range(len(table)), key=lambda i: sum(a * b for a, b in zip(table[i], n)))
        return bytes(round((c - o) / k) for c, o, k in zip(p, MDL_ORIGIN, MDL_SCALE)) + bytes([index])

    out = bytearray(b"IDPO")
    out += struct.pack("<i", 6)
    out += struct.pack("<3f", *MDL_SCALE) + struct.pack("<3f", *MDL_ORIGIN)
    out += struct.pack("<f3f", 400, 0, 0, 0)
    out += struct.pack("<6i", 1, SKIN, SKIN, count, count // 3, len(frames))
    out += struct.pack("<2if", 0, 0, 1.0)
    out += struct.pack("<i", 0) + bytes((x + y) % 16 for y in range(SKIN) for x in range(SKIN))
    for _, _, uv in frames[0]:
        out += struct.pack("<3i", 0, round(uv[0] * (SKIN - 1)), round(uv[1] * (SKIN - 1)))
    for i in range(0, count, 3):
        out += struct.pack("<4i", 1, i, i + 1, i + 2)
    for f, frame in enumerate(frames):
        out += struct.pack("<i", 0) + bytes(8) + struct.pack("<16s", f"frame{f}".encode())
        for p, n, _ in frame:
            out += packed(p, n)
    write_bytes("Blob.mdl", bytes(out))
    write_texture("Blob.png", lambda x, y: (80 + 2 * y, 40 + x, 160, 255))


def write_crate_texture():
    write_texture("Crate.png", stripes((170, 130, 70), (90, 60, 30), False))


def main():
    write_barrel()
    write_crate_texture()
    write_lamp()
    write_totem()
    write_blob()


if __name__ == "__main__":
    main()
