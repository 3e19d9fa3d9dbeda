# SPDX-FileCopyrightText: Tallimere developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Compiles one locale of the C library from its source into a directory of its own, as LOCPATH
# finds it: cmake -DLOCALEDEF=... -DLOCALE=ja_JP -DOUTPUT=dir/ja_JP.UTF-8 -P c_locale.cmake.
# localedef ends with status 1 for a warning about the source even when it wrote the locale,
# so the locale's LC_TIME, which the tests read, is what says whether it worked.
execute_process(COMMAND ${LOCALEDEF} -c -i ${LOCALE} -f UTF-8 ${OUTPUT}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT EXISTS ${OUTPUT}/LC_TIME)
  message(FATAL_ERROR "localedef made no ${LOCALE} (status ${status}): ${output}")
endif()
