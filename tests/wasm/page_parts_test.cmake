# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the writer of the page's parts (tallimere_page_parts) on copies of the page's style sheet
# and page, and checks what it writes (the style sheet, the page and the script's constants) and
# how it fails.
#
#   cmake -DPROGRAM=... -DLOOK=web/tallimere.css -DPAGE=web/index.html.in -DWORK=DIR -P this
cmake_minimum_required(VERSION 3.25)

function(fail message)
  message(FATAL_ERROR "page_parts_test: ${message}")
endfunction()

# Runs the program on ARGN; sets <prefix>_status and <prefix>_error.
function(run prefix)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE status ERROR_VARIABLE error
                  OUTPUT_QUIET)
  set(${prefix}_status "${status}" PARENT_SCOPE)
  set(${prefix}_error "${error}" PARENT_SCOPE)
endfunction()

# Fails with the message unless TEXT starts with START.
function(expect_start text start message)
  string(LENGTH "${start}" length)
  string(SUBSTRING "${text}" 0 ${length} text_start)
  if(NOT (text_start STREQUAL start))
    fail("${message}")
  endif()
endfunction()

# Runs the program on ARGN and fails unless it exits with STATUS; sets <prefix>_error.
function(expect_exit prefix status what)
  run(${prefix} ${ARGN})
  if(NOT (${prefix}_status EQUAL status))
    fail("exit ${${prefix}_status} ${what}")
  endif()
  set(${prefix}_error "${${prefix}_error}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The inputs are copied, so that a writer that wrote onto an input leaves the sources alone.
file(COPY_FILE ${LOOK} ${WORK}/look.css)
file(COPY_FILE ${PAGE} ${WORK}/page.html.in)
file(READ ${WORK}/look.css look)
file(READ ${WORK}/page.html.in page)

run(written ${WORK}/look.css ${WORK}/out.css ${WORK}/page.html.in ${WORK}/out.html
    ${WORK}/constants.js)
if(NOT (written_status EQUAL 0))
  fail("exit ${written_status} on good inputs: ${written_error}")
endif()
if(NOT (written_error STREQUAL ""))
  fail("wrote on standard error: ${written_error}")
endif()

# The style sheet: the look as it is, then the layout's rules.
file(READ ${WORK}/look.css look_after)
if(NOT (look_after STREQUAL look))
  fail("changed its input ${LOOK}")
endif()
file(READ ${WORK}/out.css css)
expect_start("${css}" "${look}" "the style sheet does not start with ${LOOK}")
string(LENGTH "${look}" look_length)
string(LENGTH "${css}" css_length)
if(NOT (css_length GREATER look_length))
  fail("the style sheet has no layout rules")
endif()
string(FIND "${css}" "px" pixels)
if(pixels EQUAL -1)
  fail("the layout rules give no size in pixels")
endif()

# The page: the same text, its buttons line replaced by the eight buttons, each with its
# feature's number (from 0, as the core counts them), the first focused.
set(buttons_line "@TALLIMERE_BUTTONS@\n")
string(FIND "${page}" "${buttons_line}" at)
if(at EQUAL -1)
  fail("${PAGE} has no line @TALLIMERE_BUTTONS@")
endif()
string(SUBSTRING "${page}" 0 ${at} before)
math(EXPR after_at "${at} + 20")
string(SUBSTRING "${page}" ${after_at} -1 after)
file(READ ${WORK}/out.html html)
expect_start("${html}" "${before}" "the page's text before the buttons changed")
string(LENGTH "${before}" before_length)
string(LENGTH "${html}" html_length)
string(LENGTH "${after}" after_length)
math(EXPR tail_at "${html_length} - ${after_length}")
string(SUBSTRING "${html}" ${tail_at} -1 html_end)
if(NOT (html_end STREQUAL after))
  fail("the page's text after the buttons changed")
endif()
math(EXPR buttons_length "${tail_at} - ${before_length}")
string(SUBSTRING "${html}" ${before_length} ${buttons_length} buttons)
string(REGEX MATCHALL "<button id=\"Command3D[1-8]\" type=\"button\"" each "${buttons}")
list(LENGTH each count)
if(NOT (count EQUAL 8))
  fail("${count} buttons instead of 8:\n${buttons}")
endif()
foreach(number RANGE 1 8)
  math(EXPR feature "${number} - 1")
  string(FIND "${buttons}" "id=\"Command3D${number}\" type=\"button\" data-feature=\"${feature}\""
         found)
  if(found EQUAL -1)
    fail("no button Command3D${number} for feature ${feature}")
  endif()
endforeach()
string(REGEX MATCHALL "data-feature=" numbered "${buttons}")
list(LENGTH numbered numbered_count)
if(NOT numbered_count EQUAL 8)
  fail("${numbered_count} buttons with a feature's number instead of 8")
endif()
string(REGEX MATCHALL " autofocus" focused "${buttons}")
list(LENGTH focused focused_count)
string(FIND "${buttons}" "<button id=\"Command3D1\" type=\"button\" data-feature=\"0\" autofocus>"
       first)
if(NOT focused_count EQUAL 1 OR first EQUAL -1)
  fail("the first feature's button is not the one focused")
endif()

# The script's constants: an ES module with each name once, and the numbers that the binding's
# header documents and the page's look depends on.
file(READ ${WORK}/constants.js constants)
string(REGEX MATCHALL "export const [A-Za-z_]+ = " exported "${constants}")
list(LENGTH exported exported_count)
set(names Outcome ClockBox StepText ClockText Rendering RENDERINGS ANSWER_LENGTH_BYTES
          ERROR_COLOUR NORMAL_POINTS YEAR_CALENDAR_POINTS YEAR_CALENDAR_HEAD_LINES
          YEAR_CALENDAR_BAND_LINES CLOCK_INTERVAL_MS FEATURE_COMMANDS FEATURE_ANSWERS)
list(LENGTH names names_count)
if(NOT exported_count EQUAL names_count)
  fail("constants.js exports ${exported_count} names instead of ${names_count}:\n${constants}")
endif()
foreach(name IN LISTS names)
  string(FIND "${constants}" "\nexport const ${name} = " found)
  if(found EQUAL -1)
    fail("constants.js has no ${name}:\n${constants}")
  endif()
endforeach()
foreach(
  line
  "export const Outcome = Object.freeze({RESULT: 0, MESSAGE: 1, CANCELLED: 2, PROMPT: 3});"
  "export const ClockBox = Object.freeze({DATE: 0, TIME: 1});"
  "export const Rendering = Object.freeze({JSON: 0, ICALENDAR: 1});"
  "export const RENDERINGS = Object.freeze([Object.freeze({name: 'text', title: 'Text', \
extension: 'txt', type: 'text/plain;charset=utf-8'}), Object.freeze({name: 'json', title: 'JSON', \
extension: 'json', type: 'application/json'}), Object.freeze({name: 'ics', title: 'iCalendar', \
extension: 'ics', type: 'text/calendar;charset=utf-8'})]);"
  "export const ERROR_COLOUR = 255;" "export const NORMAL_POINTS = 12;"
  "export const YEAR_CALENDAR_POINTS = 9.6;" "export const CLOCK_INTERVAL_MS = 1000;"
  "export const YEAR_CALENDAR_HEAD_LINES = 2;" "export const YEAR_CALENDAR_BAND_LINES = 9;"
  "export const FEATURE_COMMANDS = Object.freeze(['day-of-week', 'days-apart', 'friday-13th', \
'festivals', 'facts', 'life', 'month', 'year']);"
  "export const FEATURE_ANSWERS = Object.freeze([1, 2, 2, 1, 1, 1, 1, 1]);")
  string(FIND "${constants}" "${line}\n" found)
  if(found EQUAL -1)
    fail("constants.js has no line ${line}:\n${constants}")
  endif()
endforeach()

# Its failures: each a line on standard error and a non-zero exit, nothing written.
expect_exit(usage 2 "with one argument" ${WORK}/look.css)
if(NOT (usage_error MATCHES "^usage: "))
  fail("no usage line: ${usage_error}")
endif()
file(REMOVE ${WORK}/out.css ${WORK}/out.html ${WORK}/constants.js)
expect_exit(unread 1 "on a style sheet that is not there"
            ${WORK}/none.css ${WORK}/out.css ${WORK}/page.html.in ${WORK}/out.html
            ${WORK}/constants.js)
expect_exit(unread_page 1 "on a page that is not there"
            ${WORK}/look.css ${WORK}/out.css ${WORK}/none.html.in ${WORK}/out.html
            ${WORK}/constants.js)
expect_exit(no_line 1 "on a page without the buttons line"
            ${WORK}/look.css ${WORK}/out.css ${WORK}/look.css ${WORK}/out.html ${WORK}/constants.js)
if(NOT (no_line_error MATCHES "has no line"))
  fail("no message for the missing line: ${no_line_error}")
endif()
if(EXISTS ${WORK}/out.css OR EXISTS ${WORK}/out.html OR EXISTS ${WORK}/constants.js)
  fail("wrote after a failure")
endif()
expect_exit(unwritten 1 "on a style sheet it cannot write"
            ${WORK}/look.css ${WORK}/none/out.css ${WORK}/page.html.in ${WORK}/out.html
            ${WORK}/constants.js)
expect_exit(unwritten_constants 1 "on constants it cannot write"
            ${WORK}/look.css ${WORK}/out.css ${WORK}/page.html.in ${WORK}/out.html
            ${WORK}/none/constants.js)
if(NOT (unwritten_constants_error MATCHES "cannot write"))
  fail("no message for the constants not written: ${unwritten_constants_error}")
endif()
