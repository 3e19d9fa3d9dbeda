#!/usr/bin/env python3

# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""The browser page's faces beside the fonts they are made from (fontTools reads both): each
keeps exactly the characters its style sheet's unicode-range names that the source has, each
of them with the source's outline, hinting, advance and kerning; the font-wide metrics are the
source's; the names are the page's own, with no Reserved Font Name of the source left, and the
copyright notice and licence fields are the source's. The licence and the record of the
changes lie beside them.

    fonts_test.py SITE_DIR SOURCE_FONT_DIR [unittest options]
"""

import itertools
import re
import sys
import unittest
from pathlib import Path

from fontTools.ttLib import TTFont

SITE = Path()
SOURCES = Path()

# face file, source file, family, subfamily, PostScript name
FACES = [
    ("TallimereSans-Bold.woff2", "LiberationSans-Bold.ttf", "Tallimere Sans", "Bold",
     "TallimereSans-Bold"),
    ("TallimereSans-BoldItalic.woff2", "LiberationSans-BoldItalic.ttf", "Tallimere Sans",
     "Bold Italic", "TallimereSans-BoldItalic"),
    ("TallimereMono-Bold.woff2", "LiberationMono-Bold.ttf", "Tallimere Mono", "Bold",
     "TallimereMono-Bold"),
]
# The Reserved Font Names of the sources, as their copyright notices declare them.
RESERVED = ["Liberation", "Arimo", "Tinos", "Cousine"]


def code_points(ranges: str) -> set[int]:
    points = set()
    for item in ranges.split(","):
        first, _, last = item.strip().removeprefix("U+").partition("-")
        points.update(range(int(first, 16), int(last or first, 16) + 1))
    return points


def unicode_ranges() -> dict[str, set[int]]:
    """Each face file's unicode-range, as the built style sheet gives it."""
    css = (SITE / "tallimere.css").read_text(encoding="utf-8")
    ranges = {}
    for rule in re.findall(r"@font-face\s*\{([^}]*)\}", css):
        face = re.search(r'url\("fonts/([^"]+)"\)', rule)[1]
        ranges[face] = code_points(re.search(r"unicode-range:\s*([^;]+);", rule)[1])
    return ranges


def name(font: TTFont, name_id: int) -> str:
    return font["name"].getDebugName(name_id)


class FacesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.ranges = unicode_ranges()
        # The glyphs' bounding boxes as stored, not recomputed.
        cls.faces = [(TTFont(SITE / "fonts" / face, recalcBBoxes=False),
                      TTFont(SOURCES / source, recalcBBoxes=False), *rest)
                     for face, source, *rest in FACES]

    def test_the_style_sheet_names_the_three_faces_with_latin_1_at_least(self):
        self.assertEqual(sorted(self.ranges), sorted(face for face, *_ in FACES))
        for face, points in self.ranges.items():
            self.assertLessEqual(set(range(0x20, 0x7F)) | set(range(0xA0, 0x100)), points, face)

    def test_each_face_keeps_the_characters_of_its_range_that_the_source_has(self):
        for (face, source, *_), (file, *_) in zip(self.faces, FACES):
            with self.subTest(file):
                self.assertEqual(face.flavor, "woff2")
                kept = set(face.getBestCmap())
                self.assertEqual(kept, set(source.getBestCmap()) & self.ranges[file])
                self.assertIn(0x0433, kept)  # the clock's Bulgarian "г."

    def test_each_kept_character_is_drawn_as_the_source_draws_it(self):
        for (face, source, *_), (file, *_) in zip(self.faces, FACES):
            face_cmap, source_cmap = face.getBestCmap(), source.getBestCmap()
            face_glyphs, source_glyphs = face["glyf"], source["glyf"]
            for point in sorted(face_cmap):
                mine, theirs = face_cmap[point], source_cmap[point]
                with self.subTest(file, character=f"U+{point:04X}"):
                    self.assertEqual(face["hmtx"][mine], source["hmtx"][theirs])
                    ours, original = face_glyphs[mine], source_glyphs[theirs]
                    points, ends, flags = ours.getCoordinates(face_glyphs)
                    source_points, source_ends, source_flags = original.getCoordinates(
                        source_glyphs)
                    self.assertEqual(list(points), list(source_points))
                    self.assertEqual(ends, source_ends)
                    self.assertEqual([flag & 1 for flag in flags],  # on the curve or not
                                     [flag & 1 for flag in source_flags])
                    self.assertEqual(self.hinting(ours), self.hinting(original))
                    self.assertEqual(ours.isComposite(), original.isComposite())
                    if ours.numberOfContours:
                        self.assertEqual((ours.xMin, ours.yMin, ours.xMax, ours.yMax),
                                         (original.xMin, original.yMin, original.xMax,
                                          original.yMax))

    @staticmethod
    def hinting(glyph) -> bytes:
        return glyph.program.getBytecode() if hasattr(glyph, "program") else b""

    def test_the_kerning_of_kept_pairs_is_the_sources(self):
        for (face, source, *_), (file, *_) in zip(self.faces, FACES):
            if "kern" not in source:
                continue
            with self.subTest(file):
                self.assertIn("kern", face)
                face_cmap, source_cmap = face.getBestCmap(), source.getBestCmap()
                ours, original = face["kern"].kernTables[0], source["kern"].kernTables[0]
                pairs = 0
                for left, right in itertools.product(sorted(face_cmap), repeat=2):
                    value = original.kernTable.get((source_cmap[left], source_cmap[right]))
                    self.assertEqual(ours.kernTable.get((face_cmap[left], face_cmap[right])),
                                     value, f"U+{left:04X} U+{right:04X}")
                    pairs += value is not None
                self.assertGreater(pairs, 100)  # "AV", "To", ... kern in these faces

    def test_the_font_wide_metrics_are_the_sources(self):
        fields = [("head", "unitsPerEm"), ("hhea", "ascent"), ("hhea", "descent"),
                  ("hhea", "lineGap"), ("OS/2", "sTypoAscender"), ("OS/2", "sTypoDescender"),
                  ("OS/2", "sTypoLineGap"), ("OS/2", "usWinAscent"), ("OS/2", "usWinDescent"),
                  ("OS/2", "fsSelection"), ("OS/2", "usWeightClass"), ("post", "italicAngle"),
                  ("post", "isFixedPitch"), ("gasp", "gaspRange")]
        for (face, source, *_), (file, *_) in zip(self.faces, FACES):
            for table, field in fields:
                with self.subTest(file, field=f"{table}.{field}"):
                    self.assertEqual(getattr(face[table], field), getattr(source[table], field))
            with self.subTest(file, field="GPOS kern"):
                self.assertEqual("kern" in self.features(face, "GPOS"),
                                 "kern" in self.features(source, "GPOS"))

    @staticmethod
    def features(font: TTFont, table: str) -> set[str]:
        return {record.FeatureTag for record in font[table].table.FeatureList.FeatureRecord}

    def test_the_faces_bear_the_pages_names_and_no_reserved_name(self):
        for face, source, family, subfamily, postscript in self.faces:
            with self.subTest(postscript):
                self.assertEqual(name(face, 1), family)
                self.assertEqual(name(face, 2), subfamily)
                self.assertEqual(name(face, 4), f"{family} {subfamily}")
                self.assertEqual(name(face, 6), postscript)
                for record in face["name"].names:
                    text = record.toUnicode()
                    for reserved in RESERVED:
                        self.assertNotIn(reserved.lower(), text.lower(),
                                         f"name {record.nameID}: {text}")

    def test_the_faces_keep_the_copyright_notice_licence_and_credits(self):
        for face, source, *_, postscript in self.faces:
            for name_id in (0, 5, 8, 9, 13, 14):  # copyright, version, credits, licence
                with self.subTest(postscript, name_id=name_id):
                    self.assertTrue(name(source, name_id))
                    self.assertEqual(name(face, name_id), name(source, name_id))
            with self.subTest(postscript, name_id=13):
                self.assertIn("SIL Open Font License", name(face, 13))

    def test_the_licence_and_the_record_of_changes_lie_beside_the_faces(self):
        licence = (SITE / "fonts" / "LICENSE.txt").read_text(encoding="utf-8", errors="replace")
        self.assertIn("SIL OPEN FONT LICENSE Version 1.1", licence)
        for notice in ("Digitized data copyright (c) 2010 Google Corporation",
                       "Copyright (c) 2012 Red Hat, Inc."):
            self.assertIn(notice, licence)
        for reserved in RESERVED:
            self.assertRegex(licence, rf"Reserved Font[^\n]*\b{reserved}\b")
        log = (SITE / "fonts" / "FONTLOG.txt").read_text(encoding="utf-8")
        for face, source, *_ in FACES:
            self.assertRegex(log, rf"{re.escape(face)} +.+ +{re.escape(source)}")
        self.assertIn(re.search(r"unicode-range:\s*([^;]+);",
                                (SITE / "tallimere.css").read_text(encoding="utf-8"))[1], log)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    SITE, SOURCES = Path(sys.argv[1]), Path(sys.argv[2])
    unittest.main(argv=[sys.argv[0], *sys.argv[3:]])
