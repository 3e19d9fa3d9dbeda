// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// PNG pictures as the browsers write their screenshots (8 bits a channel, RGB or RGBA, not
// interlaced), read into pixels; and pixels written as PNG (the screenshots set side by side).
import {deflateSync, inflateSync} from 'node:zlib';

// A picture of `width` by `height` pixels, `rgb` three bytes a pixel row by row:
// {width, height, at(x, y) -> [r, g, b], crop({x, y, width, height}) -> picture}.
export function picture(width, height, rgb) {
  return {
    width,
    height,
    rgb,
    at: (x, y) => [...rgb.subarray((y * width + x) * 3, (y * width + x) * 3 + 3)],
    crop(clip) {
      const [left, top] = [Math.round(clip.x), Math.round(clip.y)];
      const [w, h] = [Math.round(clip.width), Math.round(clip.height)];
      if (left < 0 || top < 0 || left + w > width || top + h > height) {
        throw new Error(`${JSON.stringify(clip)} is not inside the ${width}x${height} picture`);
      }
      const cropped = Buffer.alloc(w * h * 3);
      for (let y = 0; y < h; ++y) {
        rgb.copy(cropped, y * w * 3, ((top + y) * width + left) * 3,
            ((top + y) * width + left + w) * 3);
      }
      return picture(w, h, cropped);
    },
  };
}

export function decodePng(png) {
  const chunks = [];
  let header = null;
  for (let offset = 8; offset < png.length;) {
    const length = png.readUInt32BE(offset);
    const type = png.toString('latin1', offset + 4, offset + 8);
    const data = png.subarray(offset + 8, offset + 8 + length);
    if (type === 'IHDR') {
      header = {width: data.readUInt32BE(0), height: data.readUInt32BE(4), depth: data[8],
        colourType: data[9], interlace: data[12]};
    } else if (type === 'IDAT') {
      chunks.push(data);
    }
    offset += 12 + length;
  }
  const channels = {2: 3, 6: 4}[header?.colourType];
  if (!channels || header.depth !== 8 || header.interlace !== 0) {
    throw new Error(`a PNG of a kind these tests do not read: ${JSON.stringify(header)}`);
  }
  const {width, height} = header;
  const raw = inflateSync(Buffer.concat(chunks));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  // Each row: a filter byte, then the row filtered against the pixel to its left (a), the one
  // above (b) and the one above that to the left (c).
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? pixels[y * stride + i - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
      const c = i >= channels && y > 0 ? pixels[(y - 1) * stride + i - channels] : 0;
      const paeth = () => {
        const p = a + b - c;
        const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
        return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      };
      const predictor = [0, a, b, (a + b) >> 1, paeth()][filter];
      pixels[y * stride + i] = (row[i] + predictor) & 0xff;
    }
  }
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) {
    pixels.copy(rgb, i * 3, i * channels, i * channels + 3);
  }
  return picture(width, height, rgb);
}

// CRC-32 as PNG's chunks carry it.
const CRC_TABLE = Array.from({length: 256}, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) {
    c = CRC_TABLE[(c ^ byte) & 0xff] ^ (c >>> 8);
  }
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A picture as an RGB PNG.
export function encodePng({width, height, rgb}) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header.set([8, 2, 0, 0, 0], 8);
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; ++y) {
    rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
  }
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', deflateSync(raw, {level: 9})), chunk('IEND',
        Buffer.alloc(0))]);
}

// Pictures side by side, `gap` pixels of `background` between them and around them, each at
// the top.
export function sideBySide(pictures, gap = 16, background = [255, 255, 255]) {
  const width = pictures.reduce((sum, p) => sum + p.width, 0) + gap * (pictures.length + 1);
  const height = Math.max(...pictures.map((p) => p.height)) + 2 * gap;
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) {
    rgb.set(background, i * 3);
  }
  let left = gap;
  for (const p of pictures) {
    for (let y = 0; y < p.height; ++y) {
      p.rgb.copy(rgb, ((gap + y) * width + left) * 3, y * p.width * 3, (y + 1) * p.width * 3);
    }
    left += p.width + gap;
  }
  return picture(width, height, rgb);
}
