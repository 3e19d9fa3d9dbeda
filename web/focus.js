// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The focus as the window moves it on a click. A click inside any of the three text boxes gives
// the focus to "Day of the Week" (`firstButton`) and changes nothing in them; a drag across the
// output box's view still selects its text. A click on the frame or a label leaves the focus
// where it is.
export function moveFocusAsTheWindow({form, firstButton, clockBoxes, view}) {
  for (const box of clockBoxes) {
    box.addEventListener('mousedown', (event) => {
      event.preventDefault();
      firstButton.focus();
    });
  }
  let pointerInView = false;
  view.addEventListener('mousedown', () => {
    pointerInView = true;
  });
  document.addEventListener('mouseup', () => {
    if (pointerInView) {
      pointerInView = false;
      firstButton.focus({preventScroll: true});
    }
  });
  form.addEventListener('mousedown', (event) => {
    if (event.target.closest(`button, input, #${view.id}`) === null) {
      event.preventDefault();
    }
  });
}
