// SPDX-FileCopyrightText: Tallimere developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/keep/saved_formats.h"

#include <string>
#include <string_view>
#include <vector>

#include "formats/file_name.h"

namespace tallimere {

// Renders a kept result through rows of kRenderings: one pass tries the rows to learn which
// formats exist, and later calls use a chosen row for its extension, bytes and file name. A
// SavedFormat points at the table's own row, so formats can be compared by address.
std::vector<SavedFormat> SavedFormatsOf(const KeptResult& result) {
  const Feature& feature = kFeatures.at(result.feature);
  // The files are made only to see which there are: no stamp they carry is kept.
  const RenderingInput input{result.value, result.settings, std::chrono::sys_seconds{}};
  std::vector<SavedFormat> formats;
  for (const Rendering& rendering : kRenderings) {
    std::string bytes;
    // The offer is tested first, so a row not offered for the feature is never rendered; bytes
    // starts empty for each row.
    if (IsOffered(rendering, feature) && rendering.append(input, bytes)) {
      formats.push_back(&rendering);
    }
  }
  return formats;
}

std::string_view FileExtension(SavedFormat format) {
  return format->extension;
}

std::string NameFilterText(SavedFormat format) {
  return std::string(format->title) + " (*." + std::string(format->extension) + ")";
}

std::string SavedBytes(const KeptResult& result, SavedFormat format,
                       std::chrono::sys_seconds stamp) {
  std::string bytes;
  // The answer of append is not looked at, so the format should be one that SavedFormatsOf gave
  // for this result.
  format->append(RenderingInput{result.value, result.settings, stamp}, bytes);
  return bytes;
}

std::string SuggestedFileName(const KeptResult& result, SavedFormat format) {
  return SavedFileName(kFeatures.at(result.feature), result.value, *format);
}

}  // namespace tallimere
