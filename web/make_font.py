#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Makes one of the browser page's faces from a font under the SIL Open Font License 1.1: the
given characters only, under a name of the page's own, as WOFF2.

    make_font.py SOURCE.ttf OUTPUT.woff2 --family NAME --characters RANGES --licence FILE

RANGES is a comma-separated list of code points and ranges as CSS writes them (U+0020-007E,
U+0433); characters the source does not have are left out. FILE is the source's copyright and
licence text: its copyright lines name the Reserved Font Names ("... with Reserved Font Name
Liberation.", "... with Reserved Font Arimo, Tinos and Cousine.").

What the face keeps of the source: the glyphs of those characters and every glyph the font's
layout rules (ligatures, marks, kerning) reach from them, each with its outline, hinting and
metrics unchanged (their bounding boxes as the source stores them), and all the layout rules
among them; the font-wide metrics (ascent, descent, line gap), the smoothing table and the
copyright notices, licence fields and credits of the name table.

What it changes, since under the licence the result is a Modified Version, which must not be
presented under a Reserved Font Name: the family, full, unique and PostScript names become the
new family's; the description, which tells the source's story under its own names, says what
the face is instead; the trademark notice for the source's name, which the new face does not
bear, is left out, and so are name records other than those listed in KEPT_NAMES. It fails,
writing nothing, when a reserved name is left anywhere in the name table.
"""

import argparse
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

COPYRIGHT, FAMILY, SUBFAMILY, UNIQUE_ID, FULL_NAME, VERSION, POSTSCRIPT_NAME = range(7)
DESCRIPTION = 10
# Copyright, family, subfamily, unique, full name, version, PostScript name, manufacturer,
# designer, description, the vendor's and the designer's addresses, licence, licence address.
KEPT_NAMES = {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14}

DESCRIPTION_TEXT = ("A subset of a font under the SIL Open Font License 1.1, renamed, made for "
                    "Tallimere's browser page. FONTLOG.txt beside it says what was changed.")


def parse_characters(text: str) -> list[int]:
    """The code points of a list such as "U+0020-007E, U+0433"."""
    points = []
    for item in text.split(","):
        match = re.fullmatch(r"\s*U\+([0-9A-Fa-f]{1,6})(?:-([0-9A-Fa-f]{1,6}))?\s*", item)
        if not match:
            raise ValueError(f"not a code point or range: {item!r}")
        first = int(match[1], 16)
        last = int(match[2], 16) if match[2] else first
        if last < first or last > 0x10FFFF:
            raise ValueError(f"not a range of code points: {item!r}")
        points.extend(range(first, last + 1))
    return points


def subset_font(font: TTFont, characters: list[int]) -> None:
    options = subset.Options()
    options.layout_features = ["*"]   # every rule among the kept glyphs, as the source has them
    options.legacy_kern = True        # the old kerning table too, for shapers that read it
    options.notdef_outline = True     # the missing-glyph box keeps its outline
    options.name_IDs = ["*"]          # renamed below, not dropped
    options.name_languages = ["*"]
    options.name_legacy = True
    options.drop_tables += ["FFTM"]   # FontForge's time stamps of the source's making
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=characters)
    subsetter.subset(font)


def rename(font: TTFont, family: str) -> None:
    table = font["name"]
    subfamily = table.getDebugName(SUBFAMILY)
    if not subfamily:
        raise ValueError("the source has no subfamily name")
    full_name = family if subfamily == "Regular" else f"{family} {subfamily}"
    version = table.getDebugName(VERSION) or ""
    new = {
        FAMILY: family,
        UNIQUE_ID: f"{full_name}; {version}; subset",
        FULL_NAME: full_name,
        POSTSCRIPT_NAME: f"{family}-{subfamily}".replace(" ", ""),
        DESCRIPTION: DESCRIPTION_TEXT,
    }
    table.names = [record for record in table.names if record.nameID in KEPT_NAMES]
    for record in table.names:
        if record.nameID in new:
            record.string = new[record.nameID]


def reserved_names_of(licence: str) -> list[str]:
    """The Reserved Font Names that a copyright and licence text declares."""
    names = set()
    for line in licence.splitlines():
        match = re.search(r"with Reserved Font(?: Names?)? (.+?)\.?\s*$", line)
        if match:
            names.update(name.strip() for name in re.split(r",| and ", match[1]) if name.strip())
    return sorted(names)


def reserved_names_left(font: TTFont, reserved: list[str]) -> list[str]:
    """The name records that still hold a reserved name, as "ID: text"."""
    found = []
    for record in font["name"].names:
        text = record.toUnicode()
        if any(name.lower() in text.lower() for name in reserved):
            found.append(f"{record.nameID}: {text}")
    return found


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("source")
    parser.add_argument("output")
    parser.add_argument("--family", required=True)
    parser.add_argument("--characters", required=True)
    parser.add_argument("--licence", required=True)
    arguments = parser.parse_args()
    with open(arguments.licence, encoding="utf-8", errors="replace") as licence:
        reserved = reserved_names_of(licence.read())
    if not reserved:
        print(f"make_font: {arguments.licence} names no Reserved Font Name", file=sys.stderr)
        return 1
    if any(name.lower() in arguments.family.lower() for name in reserved):
        print(f"make_font: the family {arguments.family!r} holds a reserved name", file=sys.stderr)
        return 1

    # The glyphs' bounding boxes as the source stores them, not recomputed: FreeType places an
    # outline against its advance from the stored left edge, and some sources store boxes a
    # unit wider than the outline, so recomputed ones draw those glyphs a pixel off.
    font = TTFont(arguments.source, recalcBBoxes=False)
    subset_font(font, parse_characters(arguments.characters))
    rename(font, arguments.family)
    left = reserved_names_left(font, reserved)
    if left:
        print(f"make_font: {arguments.source}: reserved names left: {left}", file=sys.stderr)
        return 1

    font.flavor = "woff2"
    partial = arguments.output + ".partial"
    font.save(partial)
    os.replace(partial, arguments.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
