// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Copying the output box, as the window's Ctrl+C does: the text selected in the box's view, or
// without a selection all of it, with line feeds for its line breaks (the clipboard of the
// system gets its own). While the prompt is open, its field copies as usual.

// Ctrl+C, and Cmd+C on a Mac, without Alt.
const isCopyKey = (event) => (event.ctrlKey || event.metaKey) && !event.altKey &&
  event.key.toLowerCase() === 'c';

// The text of the view's selection, or null where nothing of the view is selected.
function selectedText(view) {
  const selection = document.getSelection();
  if (selection === null || selection.isCollapsed || selection.rangeCount === 0 ||
      !view.contains(selection.getRangeAt(0).commonAncestorContainer)) {
    return null;
  }
  return selection.getRangeAt(0).cloneContents().textContent;
}

// `view` is the output box's view of its text; `prompt` the prompt dialog (its `open`).
export function copyOutputOnRequest({view, prompt}) {
  const copied = () => (selectedText(view) ?? view.textContent).replace(/\r\n?/g, '\n');
  // The key copies through the Clipboard API, with or without a selection (a browser sends no
  // copy event without one). Where the page has no Clipboard API (an address that is not
  // secure), the key is left to the browser, which copies a selection as below.
  document.addEventListener('keydown', (event) => {
    if (isCopyKey(event) && !prompt.open && navigator.clipboard !== undefined) {
      event.preventDefault();
      navigator.clipboard.writeText(copied()).catch(() => {});  // the clipboard stays as it was
    }
  });
  // A copy by the browser's menus: the same text.
  document.addEventListener('copy', (event) => {
    if (!prompt.open) {
      event.clipboardData.setData('text/plain', copied());
      event.preventDefault();
    }
  });
}
