# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installation, in the GNU directory layout: both programs with their desktop integration
# (desktop entry, AppStream metainfo, icons), the manual pages, the bash completion of
# tallimere-cli, the JSON Schemas of its output, and the copyright and changelog. The Debian
# packages (debian/) are made from the same rules: debian/*.install split the files between
# tallimere-cli and tallimere. The window's files are installed only when the build has the
# window program.
include(GNUInstallDirs)

set(TALLIMERE_APP_ID
    "org.example.tallimere"
    CACHE STRING "AppStream component id, in reverse-DNS form")
set(TALLIMERE_SCREENSHOT_URL
    "https://example.org/tallimere/docs/screenshots/day-of-the-week.png"
    CACHE STRING "Where software centres fetch the screenshot of the main window")

set(_packaging_dir ${PROJECT_SOURCE_DIR}/packaging)
set(_debian_dir ${PROJECT_SOURCE_DIR}/debian)
set(_packaging_out ${PROJECT_BINARY_DIR}/packaging)
set(_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc/tallimere)

# The releases come from the Debian changelog, newest first: each entry gives a version and,
# on its trailer line, a date such as "Tue, 22 Dec 2026 00:00:00 +0000". The newest is the
# date of the manual pages; all of them are the releases of the metainfo.
file(READ ${_debian_dir}/changelog _changelog)
string(REGEX MATCHALL "(^|\n)tallimere \\([^)]+\\)" _changelog_versions "${_changelog}")
set(_trailer_date "[A-Z][a-z][a-z], [ 0-9][0-9] [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]")
string(REGEX MATCHALL "\n -- [^\n]*  ${_trailer_date}" _changelog_dates "${_changelog}")
list(LENGTH _changelog_versions _release_count)
list(LENGTH _changelog_dates _date_count)
if(_release_count EQUAL 0 OR NOT _release_count EQUAL _date_count)
  message(FATAL_ERROR "debian/changelog: every entry needs a version line and a date")
endif()
set(_month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(TALLIMERE_METAINFO_RELEASES "")
math(EXPR _last_release "${_release_count} - 1")
foreach(_index RANGE ${_last_release})
  list(GET _changelog_versions ${_index} _entry)
  string(REGEX REPLACE ".*\\(([^)]+)\\)" "\\1" _version "${_entry}")
  list(GET _changelog_dates ${_index} _entry)
  string(REGEX REPLACE ".*, +([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+)$" "\\1;\\2;\\3" _fields
                       "${_entry}")
  list(GET _fields 0 _day)
  list(GET _fields 1 _month_name)
  list(GET _fields 2 _year)
  list(FIND _month_names ${_month_name} _month)
  if(_month LESS 0)
    message(FATAL_ERROR "debian/changelog: no month named ${_month_name}")
  endif()
  math(EXPR _month "${_month} + 1")
  if(_month LESS 10)
    set(_month "0${_month}")
  endif()
  if(_day LESS 10)
    set(_day "0${_day}")
  endif()
  if(_index EQUAL 0)
    set(TALLIMERE_RELEASE_VERSION ${_version})
    set(TALLIMERE_RELEASE_DATE ${_year}-${_month}-${_day})
  endif()
  string(APPEND TALLIMERE_METAINFO_RELEASES
         "\n    <release version=\"${_version}\" date=\"${_year}-${_month}-${_day}\"/>")
endforeach()
if(NOT TALLIMERE_RELEASE_VERSION STREQUAL PROJECT_VERSION)
  message(WARNING "debian/changelog starts with version ${TALLIMERE_RELEASE_VERSION}, "
                  "the project is ${PROJECT_VERSION}: add an entry for the new version")
endif()

# Compressed copies for the manual pages and the changelog, as Debian keeps them. gzip -n
# leaves out the name and time stamp, so the same source gives the same bytes.
find_program(TALLIMERE_GZIP gzip REQUIRED)
set(_compressed_files "")
function(tallimere_compress source)
  add_custom_command(
    OUTPUT ${source}.gz
    COMMAND ${TALLIMERE_GZIP} -9 -n -k -f ${source}
    DEPENDS ${source}
    COMMENT "Compressing ${source}"
    VERBATIM)
  set(_compressed_files ${_compressed_files} ${source}.gz PARENT_SCOPE)
endfunction()

# Copied at configure time, which also makes CMake configure again when the changelog changes.
configure_file(${_debian_dir}/changelog ${_packaging_out}/changelog COPYONLY)
tallimere_compress(${_packaging_out}/changelog)
configure_file(${_packaging_dir}/man/tallimere-cli.1.in ${_packaging_out}/man/tallimere-cli.1
               @ONLY)
tallimere_compress(${_packaging_out}/man/tallimere-cli.1)

# A stripped install (cmake --install --strip) also drops the sections that only name the
# compiler, as Debian's dh_strip does.
function(tallimere_strip_install target destination)
  if(CMAKE_STRIP)
    install(
      CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${destination}/$<TARGET_FILE_NAME:${target}>\"
    COMMAND_ERROR_IS_FATAL ANY)
endif()")
  endif()
endfunction()

function(tallimere_install_program target)
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  tallimere_strip_install(${target} ${CMAKE_INSTALL_BINDIR})
endfunction()

tallimere_install_program(tallimere-cli)
install(FILES ${_packaging_out}/man/tallimere-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(
  FILES ${_packaging_dir}/completion/tallimere-cli.bash
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/bash-completion/completions
  RENAME tallimere-cli)
# The JSON Schema of each feature's --format json object, for the scripts that read them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/json/
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/tallimere-cli/json
        FILES_MATCHING PATTERN "*.schema.json")
# debhelper installs its own copies of these two into each package's documentation folder.
install(FILES ${_debian_dir}/copyright ${_packaging_out}/changelog.gz DESTINATION ${_doc_dir})

# The window's manual page and metainfo are made in every build, so that they can be checked
# without the window; they are installed only with it.
configure_file(${_packaging_dir}/man/tallimere.1.in ${_packaging_out}/man/tallimere.1 @ONLY)
tallimere_compress(${_packaging_out}/man/tallimere.1)
configure_file(${_packaging_dir}/tallimere.metainfo.xml.in
               ${_packaging_out}/${TALLIMERE_APP_ID}.metainfo.xml @ONLY)

if(TARGET tallimere)
  tallimere_install_program(tallimere)
  # Its printing and saving, loaded at the first Print... or Save As... (src/window).
  install(TARGETS tallimere-keep LIBRARY DESTINATION ${TALLIMERE_KEEPING_MODULE_DIR})
  tallimere_strip_install(tallimere-keep ${TALLIMERE_KEEPING_MODULE_DIR})
  install(FILES ${_packaging_out}/man/tallimere.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${_packaging_dir}/tallimere.desktop
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
  install(FILES ${_packaging_out}/${TALLIMERE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
  install(FILES ${_packaging_dir}/icons/tallimere.svg
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
  foreach(_size 16 22 24 32 48 64 128 256)
    install(FILES ${_packaging_dir}/icons/${_size}x${_size}/tallimere.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${_size}x${_size}/apps)
  endforeach()
endif()

add_custom_target(tallimere_packaging_files ALL DEPENDS ${_compressed_files})
