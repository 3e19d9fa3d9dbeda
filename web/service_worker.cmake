# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the service worker from its template: the list of the site's files to cache (their
# addresses separated by blanks), and a cache name made of their contents, so that a new build
# replaces the old cache.
#   cmake -DTEMPLATE=sw.js.in -DSITE=dir -DOUTPUT=sw.js -DFILES=a;b;c -P service_worker.cmake
set(_hashes "")
set(_urls "./")  # the page itself, as a visit asks for it
foreach(_file IN LISTS FILES)
  file(SHA256 ${_file} _hash)
  string(APPEND _hashes "${_hash}")
  file(RELATIVE_PATH _url ${SITE} ${_file})
  if(_url MATCHES "[ '\\]")
    # The list is one JavaScript string, split at the blanks.
    message(FATAL_ERROR "service_worker.cmake: ${_url}: a site's file with a blank, quote or "
                        "backslash in its name")
  endif()
  string(APPEND _urls " ${_url}")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING "${_version}" 0 16 TALLIMERE_CACHE_VERSION)
set(TALLIMERE_CACHED_FILES "${_urls}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
