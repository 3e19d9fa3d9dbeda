// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The output box's fixed-pitch text at its face's own pitch in every engine. An engine that fits
// glyphs to the pixel grid (WebKitGTK, under the desktop's hinting) rounds each advance to whole
// pixels: Tallimere Mono at 16 pixels takes 10 a character instead of its 9.6, and a line of 58
// characters that fits the 565-pixel box in the window, and in Chromium and Firefox, wraps. The
// face's own advance is measured at a size where a pixel more or less is nothing, the advance
// shown at the box's sizes beside it, and the difference put between the characters as letter
// spacing: nothing where the two agree.
import {fontOf} from './font.js';

const SAMPLE = '0'.repeat(100);
const LARGE_PX = 1000;  // a pixel of rounding is a thousandth of a character here

// The advance of a character of `font` (its style, weight and family) at `px` pixels, as the
// page lays it out.
function advanceAt(probe, font, px) {
  probe.style.font = `${font.style} ${font.weight} ${px}px ${font.family}`;
  return probe.getBoundingClientRect().width / SAMPLE.length;
}

// Sets the letter spacing that brings the view's text to its face's pitch at each of the sizes
// it shows (`sizes`: each a CSS custom property on `view` and the size in pixels), once the face
// is loaded.
export async function keepPitch(view, sizes) {
  await document.fonts.load(fontOf(view));
  const style = getComputedStyle(view);
  const font = {style: style.fontStyle, weight: style.fontWeight, family: style.fontFamily};
  const probe = document.createElement('span');
  probe.setAttribute('aria-hidden', 'true');
  probe.textContent = SAMPLE;
  probe.style.cssText = 'position: absolute; left: 0; top: 0; visibility: hidden; ' +
      'white-space: pre; letter-spacing: normal';
  document.body.append(probe);
  try {
    const own = advanceAt(probe, font, LARGE_PX) / LARGE_PX;
    for (const [property, px] of Object.entries(sizes)) {
      const correction = own * px - advanceAt(probe, font, px);
      if (Math.abs(correction) >= 0.01) {
        view.style.setProperty(property, `${correction.toFixed(4)}px`);
      } else {
        view.style.removeProperty(property);
      }
    }
  } finally {
    probe.remove();
  }
}
