# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The coverage build (TALLIMERE_COVERAGE, the coverage preset): every target is compiled with
# clang's source-based coverage, so that scripts/fuzz-coverage can compare the lines the unit
# tests reach with the lines each fuzz target's corpus reaches. The fuzz targets are built here
# without instrumenting the libraries for the fuzzer (that is the fuzz build's business): they
# only replay their corpora.
option(TALLIMERE_COVERAGE "Build with clang's source-based coverage (needs clang)" OFF)
if(TALLIMERE_COVERAGE)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "The coverage build needs clang (the coverage preset sets clang++)")
  endif()
  add_compile_options(-fprofile-instr-generate -fcoverage-mapping)
  add_link_options(-fprofile-instr-generate)
endif()
