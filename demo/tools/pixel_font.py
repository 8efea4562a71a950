"""A 5 x 7 pixel font written as a minimal TrueType file (standard library only).

Each lit pixel row-run becomes one square contour; small letters share the capitals' glyphs.
"""
import struct

GLYPHS = {
    "A": "01110 10001 10001 11111 10001 10001 10001", "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01110 10001 10000 10000 10000 10001 01110", "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111", "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01110 10001 10000 10111 10001 10001 01111", "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "01110 00100 00100 00100 00100 00100 01110", "J": "00111 00010 00010 00010 00010 10010 01100",
    "K": "10001 10010 10100 11000 10100 10010 10001", "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001", "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110", "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101", "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110", "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110", "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10001 10101 10101 10101 01010", "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100", "Z": "11111 00001 00010 00100 01000 10000 11111",
    "0": "01110 10001 10011 10101 11001 10001 01110", "1": "00100 01100 00100 00100 00100 00100 01110",
    "2": "01110 10001 00001 00010 00100 01000 11111", "3": "11111 00010 00100 00010 00001 10001 01110",
    "4": "00010 00110 01010 10010 11111 00010 00010", "5": "11111 10000 11110 00001 00001 10001 01110",
    "6": "00110 01000 10000 11110 10001 10001 01110", "7": "11111 00001 00010 00100 01000 01000 01000",
    "8": "01110 10001 10001 01110 10001 10001 01110", "9": "01110 10001 10001 01111 00001 00010 01100",
    ".": "00000 00000 00000 00000 00000 01100 01100", ",": "00000 00000 00000 00000 01100 00100 01000",
    ":": "00000 01100 01100 00000 01100 01100 00000", ";": "00000 01100 01100 00000 01100 00100 01000",
    "!": "00100 00100 00100 00100 00100 00000 00100", "?": "01110 10001 00001 00010 00100 00000 00100",
    "'": "00100 00100 01000 00000 00000 00000 00000", '"': "01010 01010 01010 00000 00000 00000 00000",
    "-": "00000 00000 00000 11111 00000 00000 00000", "+": "00000 00100 00100 11111 00100 00100 00000",
    "/": "00001 00001 00010 00100 01000 10000 10000", "(": "00010 00100 01000 01000 01000 00100 00010",
    ")": "01000 00100 00010 00010 00010 00100 01000", "%": "11000 11001 00010 00100 01000 10011 00011",
    "=": "00000 00000 11111 00000 11111 00000 00000", "_": "00000 00000 00000 00000 00000 00000 11111",
    "<": "00010 00100 01000 10000 01000 00100 00010", ">": "01000 00100 00010 00001 00010 00100 01000",
    "*": "00000 00100 10101 01110 10101 00100 00000", "#": "01010 01010 11111 01010 11111 01010 01010",
    "[": "01110 01000 01000 01000 01000 01000 01110", "]": "01110 00010 00010 00010 00010 00010 01110",
    "&": "01100 10010 10100 01000 10101 10010 01101", "@": "01110 10001 10111 10101 10111 10000 01110",
}

UNIT = 100          # font units per pixel
ADVANCE = 6 * UNIT  # five pixels and one of spacing
EM = 1000
ASCENT, DESCENT = 800, -200


def runs(bitmap):
    """Horizontal runs of lit pixels as rectangles (x0, y0, x1, y1) in font units, y up."""
    rects = []
    for row, bits in enumerate(bitmap.split()):
        y0 = (6 - row) * UNIT
        x = 0
        while x < 5:
            if bits[x] == "1":
                start = x
                while x < 5 and bits[x] == "1":
                    x += 1
                rects.append((start * UNIT, y0, x * UNIT, y0 + UNIT))
            else:
                x += 1
    return rects


def glyph_data(rects):
    if not rects:
        return b""
    points, ends = [], []
    for x0, y0, x1, y1 in rects:
        points += [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]  # clockwise: filled on the right
        ends.append(len(points) - 1)
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    data = struct.pack(">hhhhh", len(rects), min(xs), min(ys), max(xs), max(ys))
    data += struct.pack(">%dH" % len(ends), *ends) + struct.pack(">H", 0)
    data += bytes([1] * len(points))
    px = py = 0
    xdata = ydata = b""
    for x, y in points:
        xdata += struct.pack(">h", x - px)
        ydata += struct.pack(">h", y - py)
        px, py = x, y
    data += xdata + ydata
    return data + b"\0" * (-len(data) % 4)


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def cmap_table(mapping):
    codes = sorted(mapping) + [0xFFFF]
    seg = len(codes)
    power = 1 << (seg.bit_length() - 1)
    ends = codes
    deltas = [(mapping.get(c, 0) - c) & 0xFFFF if c != 0xFFFF else 1 for c in codes]
    sub = struct.pack(">HHHH", seg * 2, power * 2, power.bit_length() - 1, seg * 2 - power * 2)
    sub += struct.pack(">%dH" % seg, *ends) + b"\0\0" + struct.pack(">%dH" % seg, *codes)
    sub += struct.pack(">%dH" % seg, *deltas) + struct.pack(">%dH" % seg, *([0] * seg))
    sub = struct.pack(">HHH", 4, len(sub) + 6, 0) + sub
    return struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub


def name_table(family):
    names = {1: family, 2: "Regular", 3: family, 4: family, 6: family}
    records, strings = b"", b""
    for nid, text in names.items():
        encoded = text.encode("utf-16-be")
        records += struct.pack(">HHHHHH", 3, 1, 0x409, nid, len(encoded), len(strings))
        strings += encoded
    return struct.pack(">HHH", 0, len(names), 6 + len(records)) + records + strings


def write_pixel_font(path, family):
    order = list(GLYPHS)
    glyf = [b"", b""]  # .notdef and space are empty
    for ch in order:
        glyf.append(glyph_data(runs(GLYPHS[ch])))
    mapping = {32: 1}
    for i, ch in enumerate(order):
        mapping[ord(ch)] = i + 2
        if ch.isalpha():
            mapping[ord(ch.lower())] = i + 2
    loca, offset = [], 0
    for g in glyf:
        loca.append(offset)
        offset += len(g)
    loca.append(offset)
    count = len(glyf)
    max_contours = max(struct.unpack(">h", g[:2])[0] for g in glyf if g)

    tables = {
        b"cmap": cmap_table(mapping),
        b"glyf": b"".join(glyf),
        b"head": struct.pack(">IIIIHHQQhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0x000B, EM, 0, 0,
                             0, 0, 5 * UNIT, 7 * UNIT, 0, 8, 2, 1, 0),
        b"hhea": struct.pack(">IhhhHhhhhhh4hhH", 0x00010000, ASCENT, DESCENT, 0, ADVANCE, 0, UNIT, 5 * UNIT,
                             1, 0, 0, 0, 0, 0, 0, 0, count),
        b"hmtx": b"".join(struct.pack(">Hh", ADVANCE, 0) for _ in range(count)),
        b"loca": struct.pack(">%dI" % len(loca), *loca),
        b"maxp": struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, count, max_contours * 4, max_contours,
                             0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0),
        b"name": name_table(family),
        b"post": struct.pack(">IIhhIIIII", 0x00030000, 0, -100, 50, 1, 0, 0, 0, 0),
    }
    tags = sorted(tables)
    power = 1 << (len(tags).bit_length() - 1)
    header = struct.pack(">IHHHH", 0x00010000, len(tags), power * 16, power.bit_length() - 1,
                         len(tags) * 16 - power * 16)
    offset = len(header) + 16 * len(tags)
    directory, body = b"", b""
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset, len(data))
        padded = data + b"\0" * (-len(data) % 4)
        body += padded
        offset += len(padded)
    font = bytearray(header + directory + body)
    # checkSumAdjustment sits 8 bytes into the head table.
    head_offset = struct.unpack(">I", directory[tags.index(b"head") * 16 + 8: tags.index(b"head") * 16 + 12])[0]
    adjust = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_offset + 8: head_offset + 12] = struct.pack(">I", adjust)
    with open(path, "wb") as f:
        f.write(bytes(font))
