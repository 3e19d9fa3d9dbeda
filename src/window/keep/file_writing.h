// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writing a kept result (a saved file, a PDF printed to a file) to its file, whole or not at
// all, and leaving nothing else behind.
#pragma once

#include <QString>
#include <optional>
#include <string_view>

namespace tallimere {

// Writes the bytes as the file at the path (or, for a symbolic link, at the file it names).
// Gives nothing when the file is written, or the reason it is not ("No space left on device");
// a failure leaves what was there, and nothing beside it.
//
// The bytes go into a file of the folder that has no name yet (O_TMPFILE), synced to the disk,
// which then takes the file's name: a new name at once; an existing file's for a moment first
// ".NAME.saving" beside it, renamed over it in one step, so that a reader never sees half a
// file and an interrupted write (a full disk, a kill, a crash) leaves the old one whole. The
// replacing file has the old one's permissions. Where the file system has no unnamed files, the
// bytes are written under ".NAME.saving" from the start. A ".NAME.saving" that an interrupted
// write left (the process killed between the two steps) is removed by the next write of NAME.
[[nodiscard]] std::optional<QString> WriteFileWhole(const QString& path, std::string_view bytes);

// What a message says after a failed write, following the reason: that nothing was written,
// and that the file of that name, if there was one, is as it was.
QString WriteFailureDetail(const QString& reason, bool file_was_there);

}  // namespace tallimere
