# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The fuzz build (TALLIMERE_FUZZ): every library the fuzz targets call is compiled with
# libFuzzer's coverage counters and comparison hooks (-fsanitize=fuzzer-no-link), so that a run
# is guided by the paths it reaches inside the date reader and the handlers, not only inside
# the harness. Only the fuzz targets link the fuzzer's runtime (fuzz/CMakeLists.txt). The flag
# is set for the whole tree, before any library is declared, so a library added or renamed
# later is instrumented too; the fuzz build's test instrumented_libraries checks that it is.
if(TALLIMERE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The fuzz build needs clang (the fuzz preset sets clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
