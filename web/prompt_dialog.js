// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The prompt dialog: OK or Enter answer the field's text as typed, Cancel and Escape the empty
// text. It opens at the design's place, modal: the page takes no other input meanwhile.
export class PromptDialog {
  #dialog;
  #title;
  #text;
  #answer;
  #ok;
  #cancel;

  // The dialog (Prompt) and its parts: the title, the prompt's text, the answer's field and the
  // OK and Cancel buttons.
  constructor({dialog, title, text, answer, ok, cancel}) {
    this.#dialog = dialog;
    this.#title = title;
    this.#text = text;
    this.#answer = answer;
    this.#ok = ok;
    this.#cancel = cancel;
  }

  get open() {
    return this.#dialog.open;
  }

  // Asks, and resolves to the answer once the dialog is closed.
  ask(title, text) {
    this.#title.textContent = title;
    this.#text.textContent = text;
    this.#answer.value = '';
    return new Promise((resolve) => {
      // The listeners of this question, all removed by one abort when it is answered.
      const question = new AbortController();
      const finish = (answer) => {
        question.abort();
        this.#dialog.close();
        resolve(answer);
      };
      const listening = {signal: question.signal};
      this.#ok.addEventListener('click', () => finish(this.#answer.value), listening);
      this.#cancel.addEventListener('click', () => finish(''), listening);
      this.#dialog.addEventListener('cancel', (event) => {
        event.preventDefault();
        finish('');
      }, listening);
      this.#answer.addEventListener('keydown', (event) => {
        if (event.key === 'Enter' && !event.isComposing) {
          event.preventDefault();
          finish(this.#answer.value);
        }
      }, listening);
      this.#dialog.showModal();
      this.#answer.focus();
    });
  }
}
