// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What assistive technology reads of the output box: its name and description, and the whole
// text as its value and through the text interface, read-only.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace tallimere {

// The accessibility factory for OutputView; the view installs it when the first one is made.
QAccessibleInterface* OutputViewAccessibleFactory(const QString& key, QObject* object);

}  // namespace tallimere
