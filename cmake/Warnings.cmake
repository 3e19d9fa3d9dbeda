# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Warning flags shared by every target of the project. The conversion warnings matter here:
# most calendar fields are 16-bit, and a silent narrowing would change a result.
add_library(tallimere_warnings INTERFACE)
target_compile_options(
  tallimere_warnings
  INTERFACE -Wall
            -Wextra
            -Wpedantic
            -Wconversion
            -Wsign-conversion
            -Wshadow
            -Wnon-virtual-dtor
            -Wold-style-cast
            -Wcast-align
            -Wdouble-promotion
            -Wformat=2
            -Wimplicit-fallthrough)
if(TALLIMERE_WARNINGS_AS_ERRORS)
  target_compile_options(tallimere_warnings INTERFACE -Werror)
endif()
