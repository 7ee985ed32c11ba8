#!/usr/bin/env python3
"""Generates base_widths_tables.inc, the constant width tables of the five base fonts.

Arial and TimesNewRoman widths come from the metric-compatible Liberation Sans and
Liberation Serif TrueType files (advance widths from hmtx, the character map from cmap,
scaled to 1/1000 em and rounded to the nearest integer). Symbol and ZapfDingbats widths
come from the AFM files of the metric-compatible URW base fonts, by code of their
built-in encoding. The fixed values for control codes, undefined codes and the few codes
where the Windows fonts differ are applied here, so the generated file is the final data.

Usage: gen_widths.py [output-file]   (default: ../base_widths_tables.inc beside this script)
"""
import os
import struct
import sys

LIB = "/usr/share/fonts/truetype/liberation2"
URW = "/usr/share/fonts/type1/urw-base35"
UNDEFINED_1252 = (129, 141, 143, 144, 157)


def tables(data):
    num = struct.unpack(">H", data[4:6])[0]
    out = {}
    for i in range(num):
        tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        out[tag.decode("latin-1")] = (off, length)
    return out


def ttf_widths(path):
    """Maps Unicode code point -> advance width in font units, and returns unitsPerEm."""
    data = open(path, "rb").read()
    t = tables(data)
    head = t["head"][0]
    units = struct.unpack(">H", data[head + 18:head + 20])[0]
    hhea = t["hhea"][0]
    nmetrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
    hmtx = t["hmtx"][0]
    advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(nmetrics)]

    cmap = t["cmap"][0]
    nsub = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
    sub = None
    for i in range(nsub):
        pid, eid, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
        if pid == 3 and eid == 1:
            sub = cmap + off
    assert sub is not None and struct.unpack(">H", data[sub:sub + 2])[0] == 4
    segx2 = struct.unpack(">H", data[sub + 6:sub + 8])[0]
    seg = segx2 // 2
    ends = struct.unpack(">%dH" % seg, data[sub + 14:sub + 14 + segx2])
    starts_off = sub + 16 + segx2
    starts = struct.unpack(">%dH" % seg, data[starts_off:starts_off + segx2])
    deltas = struct.unpack(">%dh" % seg, data[starts_off + segx2:starts_off + 2 * segx2])
    ro_off = starts_off + 2 * segx2
    ranges = struct.unpack(">%dH" % seg, data[ro_off:ro_off + segx2])

    def glyph(cp):
        for k in range(seg):
            if starts[k] <= cp <= ends[k]:
                if ranges[k] == 0:
                    return (cp + deltas[k]) & 0xFFFF
                addr = ro_off + 2 * k + ranges[k] + 2 * (cp - starts[k])
                g = struct.unpack(">H", data[addr:addr + 2])[0]
                return (g + deltas[k]) & 0xFFFF if g else 0
        return 0

    def advance(cp):
        g = glyph(cp)
        return advances[min(g, nmetrics - 1)]

    return advance, units


def scaled(units_width, units):
    # Nearest integer, halves upward (no exact halves occur at 2048 units per em).
    return (units_width * 1000 * 2 + units) // (2 * units)


def truetype_table(path, control, undefined, fixed):
    advance, units = ttf_widths(path)
    w = [0] * 256
    for code in range(256):
        if code < 32:
            w[code] = control
        elif code == 127 or code in UNDEFINED_1252:
            w[code] = undefined
        else:
            cp = ord(bytes([code]).decode("cp1252"))
            w[code] = scaled(advance(cp), units)
    for code, value in fixed.items():
        w[code] = value
    return w


def afm_widths(path):
    out = {}
    for line in open(path, encoding="latin-1"):
        if not line.startswith("C "):
            continue
        fields = [f.strip() for f in line.split(";")]
        code = int(fields[0].split()[1])
        wx = int(fields[1].split()[1])
        if code >= 0:
            out[code] = wx
    return out


def symbol_table():
    afm = afm_widths(os.path.join(URW, "StandardSymbolsPS.afm"))
    w = [600] * 256
    for code in range(30):
        w[code] = 332
    for code in list(range(32, 127)) + list(range(161, 240)) + list(range(241, 255)):
        w[code] = afm[code]
    return w


def zapf_table():
    afm = afm_widths(os.path.join(URW, "D050000L.afm"))
    w = [0] * 256
    for code in range(32):
        w[code] = 600
    for code in list(range(32, 127)) + list(range(128, 142)) + list(range(161, 240)) + list(range(241, 255)):
        w[code] = afm[code]
    return w


def emit(name, w):
    lines = ["inline constexpr std::array<int16_t, 256> %s = {{" % name]
    for row in range(0, 256, 16):
        lines.append("    " + ", ".join("%d" % v for v in w[row:row + 16]) + ",")
    lines.append("}};")
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "base_widths_tables.inc")
    # Codes where the Windows fonts carry their own widths, plus the euro sign.
    sans_fixed = {175: 552, 177: 549, 181: 576, 247: 549, 128: 556}
    serif_fixed = {175: 500, 177: 549, 181: 576, 247: 549, 128: 500}
    sans_r = truetype_table(os.path.join(LIB, "LiberationSans-Regular.ttf"), 272, 750, sans_fixed)
    sans_b = truetype_table(os.path.join(LIB, "LiberationSans-Bold.ttf"), 311, 750, sans_fixed)
    sans_i = sans_r[:]
    sans_i[0:32] = [259] * 32
    sans_bi = sans_b[:]  # bold italic: the bold widths, control codes 311 as in bold
    serif = [truetype_table(os.path.join(LIB, "LiberationSerif-%s.ttf" % s), 333, 778, serif_fixed)
             for s in ("Regular", "Bold", "Italic", "BoldItalic")]
    parts = [
        "// Generated by tools/gen_widths.py from the Liberation and URW base font metrics; do not edit.",
        "// Widths in thousandths of the font size, indexed by Windows-1252 code.",
        "#pragma once",
        "#include <array>",
        "#include <cstdint>",
        "namespace fontmetrics::tables {",
        emit("kArialRegular", sans_r), emit("kArialBold", sans_b),
        emit("kArialItalic", sans_i), emit("kArialBoldItalic", sans_bi),
        emit("kTimesRegular", serif[0]), emit("kTimesBold", serif[1]),
        emit("kTimesItalic", serif[2]), emit("kTimesBoldItalic", serif[3]),
        emit("kSymbol", symbol_table()), emit("kZapfDingbats", zapf_table()),
        "}  // namespace fontmetrics::tables",
        "",
    ]
    with open(target, "w") as f:
        f.write("\n".join(parts))


if __name__ == "__main__":
    main()
