# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the service worker from its template: the list of the site's files to cache, each
# address followed by the Subresource Integrity of the file's contents (sha256-BASE64), all
# separated by blanks, and a cache name made of their contents, so that a new build replaces
# the old cache.
#   cmake -DTEMPLATE=sw.js.in -DSITE=dir -DOUTPUT=sw.js -DFILES=a;b;c -P service_worker.cmake

# The base64 of the bytes that the hexadecimal digits give, as an integrity value writes them.
function(base64_of_hex hex result)
  set(alphabet "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" digits)
  set(text "")
  set(at 0)
  while(at LESS digits)
    # Three bytes (six digits) at a time make four characters; a last group of one or two
    # bytes makes two or three, and "=" pads it to four.
    math(EXPR left "${digits} - ${at}")
    if(left GREATER 6)
      set(left 6)
    endif()
    string(SUBSTRING "${hex}" ${at} ${left} group)
    math(EXPR padding "6 - ${left}")
    string(REPEAT "0" ${padding} zeros)
    math(EXPR value "0x${group}${zeros}")
    math(EXPR characters "${left} / 2 + 1")
    foreach(shift 18 12 6 0)
      if(characters GREATER 0)
        math(EXPR index "(${value} >> ${shift}) & 63")
        string(SUBSTRING "${alphabet}" ${index} 1 character)
        string(APPEND text "${character}")
        math(EXPR characters "${characters} - 1")
      else()
        string(APPEND text "=")
      endif()
    endforeach()
    math(EXPR at "${at} + 6")
  endwhile()
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

function(integrity_of file result)
  file(SHA256 ${file} hash)
  base64_of_hex(${hash} base64)
  set(${result} "sha256-${base64}" PARENT_SCOPE)
endfunction()

set(_hashes "")
integrity_of(${SITE}/index.html _page)
set(_entries "./ ${_page}")  # the page itself, as a visit asks for it
foreach(_file IN LISTS FILES)
  file(SHA256 ${_file} _hash)
  string(APPEND _hashes "${_hash}")
  file(RELATIVE_PATH _url ${SITE} ${_file})
  if(_url MATCHES "[ '\\]")
    # The list is one JavaScript string, split at the blanks.
    message(FATAL_ERROR "service_worker.cmake: ${_url}: a site's file with a blank, quote or "
                        "backslash in its name")
  endif()
  integrity_of(${_file} _integrity)
  string(APPEND _entries " ${_url} ${_integrity}")
endforeach()
string(SHA256 _version "${_hashes}")
string(SUBSTRING "${_version}" 0 16 TALLIMERE_CACHE_VERSION)
set(TALLIMERE_CACHED_FILES "${_entries}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
