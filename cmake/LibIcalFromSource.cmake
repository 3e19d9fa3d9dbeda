# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# libical for the WebAssembly build, as the imported target `ical` that the native build gets
# from Debian's package: Debian's source of the same version (fetched and checked by
# scripts/libical-source into build/sources/libical3/), compiled by Emscripten at build time
# as a static library of libical alone: no GLib, ICU, Berkeley DB, bindings, tests or
# documentation, optimised for size (the page loads it with its core before the buttons work;
# it writes a calendar only when asked to). Its configure step runs some 130 checks, each an
# Emscripten compile and link, so a fresh build spends about a minute and a half here; later
# builds none.
include(ExternalProject)

set(_libical_sources ${PROJECT_SOURCE_DIR}/build/sources/libical3)
file(GLOB _libical_dsc ${_libical_sources}/libical3_*.dsc)
list(LENGTH _libical_dsc _libical_dsc_count)
if(NOT _libical_dsc_count EQUAL 1)
  message(FATAL_ERROR "libical's source is missing from ${_libical_sources}: "
                      "run scripts/install-deps --web")
endif()

# The tarball and the SHA-256 the .dsc gives it. scripts/libical-source checked the .dsc
# against Debian's signed index; the download step below checks the tarball against it again.
file(READ ${_libical_dsc} _libical_dsc_text)
string(REPEAT "[0-9a-f]" 64 _sha256_pattern)
string(REGEX MATCH "Checksums-Sha256:\n( [^\n]+\n)+" _libical_checksums "${_libical_dsc_text}")
string(REGEX MATCH " (${_sha256_pattern}) [0-9]+ (libical3_[^ \n]+\\.orig\\.tar\\.gz)" _libical_line
             "${_libical_checksums}")
if(NOT _libical_line)
  message(FATAL_ERROR "${_libical_dsc} names no SHA-256 of an .orig.tar.gz")
endif()
set(_libical_sha256 ${CMAKE_MATCH_1})
set(_libical_tarball ${_libical_sources}/${CMAKE_MATCH_2})

find_program(TALLIMERE_PERL perl REQUIRED)  # libical's build writes code from its tables with it
set(_libical_prefix ${CMAKE_BINARY_DIR}/libical)
set(_libical_library ${_libical_prefix}/lib/libical.a)
ExternalProject_Add(
  libical_from_source
  URL ${_libical_tarball}
  URL_HASH SHA256=${_libical_sha256}
  DOWNLOAD_EXTRACT_TIMESTAMP ON
  PREFIX ${_libical_prefix}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}
             -DCMAKE_BUILD_TYPE=MinSizeRel
             -DPERL_EXECUTABLE=${TALLIMERE_PERL}
             -DSTATIC_ONLY=ON
             -DICAL_GLIB=OFF
             -DICAL_GLIB_VAPI=OFF
             -DGOBJECT_INTROSPECTION=OFF
             -DICAL_BUILD_DOCS=OFF
             -DLIBICAL_BUILD_TESTING=OFF
             -DCMAKE_DISABLE_FIND_PACKAGE_ICU=ON
             -DCMAKE_DISABLE_FIND_PACKAGE_BerkeleyDB=ON
  # The C library alone (libical's C++ bindings and its other libraries are not built).
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target ical
  INSTALL_COMMAND
    ${CMAKE_COMMAND} -E copy <BINARY_DIR>/src/libical/ical.h
    <SOURCE_DIR>/src/libical/libical_ical_export.h ${_libical_prefix}/include/libical/
  COMMAND ${CMAKE_COMMAND} -E copy <BINARY_DIR>/lib/libical.a ${_libical_library}
  BUILD_BYPRODUCTS ${_libical_library})

file(MAKE_DIRECTORY ${_libical_prefix}/include/libical ${_libical_prefix}/lib)
add_library(ical STATIC IMPORTED GLOBAL)
set_target_properties(ical PROPERTIES IMPORTED_LOCATION ${_libical_library}
                                      INTERFACE_INCLUDE_DIRECTORIES ${_libical_prefix}/include)
add_dependencies(ical libical_from_source)
