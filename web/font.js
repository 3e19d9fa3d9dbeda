// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The font of an element as a canvas and document.fonts take it, built from the parts of its
// computed style: the shorthand `font` may be empty (Chromium gives '' under forced colours, a
// Windows Contrast theme), and an empty font is none that a canvas can draw or a font set can
// check.
export function fontOf(element) {
  const style = getComputedStyle(element);
  return `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
}
