// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The prompt dialog: OK or Enter answer the field's text as typed, Cancel and Escape the empty
// text. It opens at the design's place, modal: the page takes no other input meanwhile, and
// stays open until the run that asks is over.
//
// Each question is a dialog of its own, as in the window, where a feature's second prompt is a
// new dialog: a screen reader says the dialog's title and prompt as the focus comes into it.
// A question asked in the dialog of the one before would only change its texts, which a screen
// reader does not say, and a new field in it would be taken for the same one. So the page has
// two copies of the dialog, which take turns: the next question opens in the other, over the
// one answered, which then closes. The copy in use carries the ids (Prompt, PromptTitle,
// PromptText, Answer, OK, Cancel) that the style sheet, the labels and the page's tests name.
const PARTS = ['dialog', 'title', 'text', 'answer', 'ok', 'cancel'];

export class PromptDialog {
  #shown;  // the copy in use: its dialog and parts
  #spare;  // the other copy
  #opener = null;  // what had the focus before the first question of a run

  // The dialog (Prompt) and its parts: the title, the prompt's text, the answer's field and the
  // OK and Cancel buttons.
  constructor(parts) {
    this.#shown = {...parts};
    const copy = parts.dialog.cloneNode(true);
    this.#spare = Object.fromEntries(PARTS.map((part) => [part,
      part === 'dialog' ? copy : copy.querySelector(`#${parts[part].id}`)]));
    for (const element of [copy, ...copy.querySelectorAll('[id]')]) {
      element.removeAttribute('id');
    }
    parts.dialog.after(copy);
  }

  get open() {
    return this.#shown.dialog.open;
  }

  // Closes the dialog, once the run asks nothing more; the focus goes back where it was before
  // the first question (which the browser gives back for the first dialog only).
  close() {
    if (this.#shown.dialog.open) {
      this.#shown.dialog.close();
      if (this.#opener?.isConnected && !this.#opener.contains(document.activeElement)) {
        this.#opener.focus();
      }
      this.#opener = null;
    }
  }

  // Asks, and resolves to the answer once it is given.
  ask(title, text) {
    const answered = this.#shown.dialog.open ? this.#shown : null;
    if (answered === null) {
      this.#opener = document.activeElement;
    } else {
      [this.#shown, this.#spare] = [this.#spare, this.#shown];
      for (const part of PARTS) {
        const id = answered[part].id;
        answered[part].removeAttribute('id');
        this.#shown[part].id = id;
      }
    }
    const {dialog, title: titleBox, text: textBox, answer, ok, cancel} = this.#shown;
    titleBox.textContent = title;
    textBox.textContent = text;
    answer.value = '';
    return new Promise((resolve) => {
      // The listeners of this question, all removed by one abort when it is answered.
      const question = new AbortController();
      const finish = (given) => {
        question.abort();
        resolve(given);
      };
      const listening = {signal: question.signal};
      ok.addEventListener('click', () => finish(answer.value), listening);
      cancel.addEventListener('click', () => finish(''), listening);
      dialog.addEventListener('cancel', (event) => {
        event.preventDefault();
        finish('');
      }, listening);
      answer.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.isComposing) {
          event.preventDefault();
          finish(answer.value);
        }
      }, listening);
      dialog.showModal();
      answer.focus();
      // The dialog answered goes once the focus is in the new one, over it.
      answered?.dialog.close();
    });
  }
}
