// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A loadable module that is not the printing and saving module: it lacks its entry.
extern "C" __attribute__((visibility("default"))) int tallimere_test_no_keeping() {
  return 0;
}
