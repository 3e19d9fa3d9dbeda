// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The WebAssembly core as the page uses it: one step of a feature run by replay, the
// renderings of a run's value and the files the Keep menu saves, and the clock's texts. Text
// crosses as UTF-8 through the module's memory (src/wasm/binding.h); the numbers that cross
// with it come from the build (constants.js).
import {ANSWER_LENGTH_BYTES, ClockText, StepText} from './constants.js';

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Each answer as its length in ANSWER_LENGTH_BYTES (four) bytes, little-endian, and its UTF-8
// bytes.
function packAnswers(answers) {
  const encoded = answers.map((answer) => encoder.encode(answer));
  const packed = new Uint8Array(
      encoded.reduce((size, bytes) => size + ANSWER_LENGTH_BYTES + bytes.length, 0));
  const view = new DataView(packed.buffer);
  let offset = 0;
  for (const bytes of encoded) {
    view.setUint32(offset, bytes.length, true);
    packed.set(bytes, offset + ANSWER_LENGTH_BYTES);
    offset += ANSWER_LENGTH_BYTES + bytes.length;
  }
  return packed;
}

export class Core {
  #module;

  // `module` is what createTallimereCore() resolves to.
  constructor(module) {
    this.#module = module;
  }

  // Runs feature number `feature` (0 for Command3D1) with the answers given so far at the
  // moment `seconds` (localSeconds) in the locale's `patterns`. Returns the box (text with CR
  // LF line breaks, colour, point size) and the outcome; for Outcome.PROMPT also the prompt's
  // text and title.
  run(feature, answers, seconds, patterns) {
    return this.#call([packAnswers(answers), encoder.encode(patterns.date),
      encoder.encode(patterns.time)], ([given, date, time]) => this.#module._tallimere_run(
        feature, given.pointer, given.size, seconds, date.pointer, date.size, time.pointer,
        time.size), (reply) => ({
      outcome: this.#module._tallimere_outcome(reply),
      text: this.#text(reply, StepText.BOX),
      colour: this.#module._tallimere_colour(reply) >>> 0,
      pointSize: this.#module._tallimere_point_size(reply),
      prompt: this.#text(reply, StepText.PROMPT),
      title: this.#text(reply, StepText.TITLE),
    }));
  }

  // The same run as run(), but a result's text is the rendering `rendering` of its value
  // (Rendering.JSON or Rendering.ICALENDAR, with `stamp`, seconds since 1970 UTC, as its
  // DTSTAMP): the bytes tallimere-cli --format json or ics writes. A value without events has
  // no calendar: its text is empty. Null for a feature without dates as ICALENDAR.
  render(feature, rendering, answers, seconds, stamp, patterns) {
    return this.#rendered(this.#module._tallimere_render, [feature, rendering, answers, seconds,
      stamp, patterns], (reply) => ({
      outcome: this.#module._tallimere_outcome(reply),
      text: this.#text(reply, StepText.BOX),
      prompt: this.#text(reply, StepText.PROMPT),
      title: this.#text(reply, StepText.TITLE),
    }));
  }

  // The file the result of the same run as run() is saved as in rendering number `rendering` of
  // RENDERINGS (constants.js), with `stamp` as a calendar's DTSTAMP: {outcome, text, name},
  // its text the bytes tallimere-cli writes in that format (the text with line feeds), empty
  // where the value has nothing to write (a value without events has no calendar), and the
  // name the window offers it under. Null for a rendering the feature's values never have.
  file(feature, rendering, answers, seconds, stamp, patterns) {
    return this.#rendered(this.#module._tallimere_file, [feature, rendering, answers, seconds,
      stamp, patterns], (reply) => ({
      outcome: this.#module._tallimere_outcome(reply),
      text: this.#text(reply, StepText.BOX),
      name: this.#text(reply, StepText.NAME),
    }));
  }

  // The texts that form number `form` of the chain of the date box (ClockBox.DATE) or the time
  // box (ClockBox.TIME) shows at the moments that take the most room, or null past the end of
  // the chain.
  clockSamples(box, form, patterns) {
    return this.#call([encoder.encode(patterns.date), encoder.encode(patterns.time)],
        ([date, time]) => this.#module._tallimere_clock_samples(box, form, date.pointer,
            date.size, time.pointer, time.size),
        (reply) => Array.from({length: this.#module._tallimere_text_count(reply)},
            (_, which) => this.#text(reply, which)),
        null);
  }

  // The texts of the date box (Text3) and the time box (Text2), each in the first form of its
  // chain that fits: `fits` holds, for each box, whether every sample of form n fits (n from
  // 0), as the page measured them.
  clock(seconds, patterns, fits = {date: [], time: []}) {
    const mask = (forms) => forms.reduce((bits, fit, form) => (fit ? bits | (1 << form) : bits),
        0) >>> 0;
    return this.#call([encoder.encode(patterns.date), encoder.encode(patterns.time)],
        ([date, time]) => this.#module._tallimere_clock(seconds, date.pointer, date.size,
            time.pointer, time.size, mask(fits.date), mask(fits.time)),
        (reply) => ({date: this.#text(reply, ClockText.DATE),
          time: this.#text(reply, ClockText.TIME)}));
  }

  // A call of tallimere_render's arguments (`render`, it or tallimere_file), its reply read by
  // `read`; null where the core refuses it.
  #rendered(render, [feature, rendering, answers, seconds, stamp, patterns], read) {
    return this.#call([packAnswers(answers), encoder.encode(patterns.date),
      encoder.encode(patterns.time)], ([given, date, time]) => render(feature, rendering,
        given.pointer, given.size, seconds, stamp, date.pointer, date.size, time.pointer,
        time.size), read, null);
  }

  // Copies the arguments into the module's memory, calls, reads the reply and frees it all. A
  // null reply is `refused` where one is given, else an error.
  #call(arguments_, call, read, refused = undefined) {
    const module = this.#module;
    const copies = arguments_.map((bytes) => {
      const pointer = module._tallimere_alloc(bytes.length);
      module.HEAPU8.set(bytes, pointer);
      return {pointer, size: bytes.length};
    });
    let reply = 0;
    try {
      reply = call(copies);
      if (reply === 0) {
        if (refused !== undefined) {
          return refused;
        }
        throw new RangeError('the core refused the request');
      }
      return read(reply);
    } finally {
      module._tallimere_free_reply(reply);
      copies.forEach((copy) => module._tallimere_free_bytes(copy.pointer));
    }
  }

  #text(reply, which) {
    const pointer = this.#module._tallimere_text(reply, which);
    const size = this.#module._tallimere_text_size(reply, which);
    return decoder.decode(this.#module.HEAPU8.subarray(pointer, pointer + size));
  }
}
