# Installs the launcher component into a prefix of this test's own and checks the desktop
# entry and its icon: where the desktop looks for them, that the entry is valid and starts a
# program installed with it, and that the icon is a 256 x 256 PNG.
# cmake -DBUILD=<build tree> -DWORK=<this test's folder> -DVALIDATE=<desktop-file-validate> -P this file
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --component launcher --prefix "${WORK}/prefix"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(entry "${WORK}/prefix/share/applications/zendrik.desktop")
set(icon "${WORK}/prefix/share/icons/hicolor/256x256/apps/zendrik.png")
foreach(file IN ITEMS "${entry}" "${icon}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

file(STRINGS "${entry}" lines)
if(NOT "Icon=zendrik" IN_LIST lines)
  message(FATAL_ERROR "the entry does not name the icon zendrik")
endif()
list(FILTER lines INCLUDE REGEX "^Exec=")
if(NOT lines MATCHES "^Exec=([^ ]+)" OR NOT EXISTS "${WORK}/prefix/bin/${CMAKE_MATCH_1}")
  message(FATAL_ERROR "the entry starts no program installed with it: ${lines}")
endif()

if(NOT VALIDATE)
  message(FATAL_ERROR "desktop-file-validate is missing (scripts/deps.sh installs it)")
endif()
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE status OUTPUT_VARIABLE said ERROR_VARIABLE said)
if(NOT status EQUAL 0 OR NOT said STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${said}")
endif()

# PNG signature, then the IHDR chunk with width and height.
file(READ "${icon}" header LIMIT 24 HEX)
if(NOT header STREQUAL "89504e470d0a1a0a0000000d494844520000010000000100")
  message(FATAL_ERROR "the icon is not a 256 x 256 PNG: ${header}")
endif()
file(REMOVE_RECURSE "${WORK}")
