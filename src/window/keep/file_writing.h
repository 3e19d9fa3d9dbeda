// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a kept result to a file, whole or not at all.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace tallimere {

// Writes the bytes as the file at the path through a temporary file that replaces it only once
// complete. Gives nothing when the file is written, or the reason it is not ("No space left on
// device"); a failure leaves what was there.
[[nodiscard]] std::optional<QString> WriteFileWhole(const QString& path, std::string_view bytes);

}  // namespace tallimere
