// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window icon: the calendar page, rendered from its drawing at the sizes desktops ask for.
#pragma once

#include <QIcon>

namespace tallimere {

// The icon of the main window. Each picture is read only when a size it serves is first wanted,
// so that reading them costs the start-up nothing.
QIcon WindowIcon();

}  // namespace tallimere
