// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The face a control's text is drawn and measured in.
#pragma once

#include <QFont>

namespace tallimere {

// The design asks for Arial and Courier New, and a control's font says so (as assistive
// technology and the window's tests read it). Where the system has that family, it is the face;
// where it has not, the family's metric-compatible stand-in, which the package depends on and
// fontconfig's own rules name first for it (Liberation Sans, Liberation Mono), is asked for by
// name: the very face Qt finds for the missing family through fontconfig's substitution, but
// without the substitution, a sort of every installed font against the family for each family
// and slant that is drawn (three on the way to the window's first frame, a tenth of its time).
// Any other font, or one whose stand-in is missing too, is returned as it is.
QFont DrawnFace(const QFont& font);

}  // namespace tallimere
