# Installs the program into an application-data folder and the launcher component into a prefix,
# both of this test's own, and checks the desktop entry and its icon: where the desktop looks for
# them, that the entry is valid, takes folders and starts the installed program with them, and
# that the icon is a 256 x 256 PNG.
# cmake -DBUILD=<build tree> -DWORK=<this test's folder> -DVALIDATE=<desktop-file-validate> -P this file
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(ENV{ZENDRIK_COMMON_APPDATA} "${WORK}/appdata/")
set(program "${WORK}/appdata/Quorval/Zendrik - Twinbane/zendrik")
foreach(install IN ITEMS "Unspecified;${WORK}/appdata/Quorval/Zendrik - Twinbane" "launcher;${WORK}/prefix")
  list(GET install 0 component)
  list(GET install 1 prefix)
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --component ${component} --prefix "${prefix}"
                  RESULT_VARIABLE status OUTPUT_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cmake --install of ${component} failed: ${status}")
  endif()
endforeach()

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
if(NOT "MimeType=inode/directory;" IN_LIST lines)
  message(FATAL_ERROR "the entry does not take folders")
endif()
# The file manager passes the chosen folders (%F) to the program the launcher would start.
list(FILTER lines INCLUDE REGEX "^Exec=")
if(NOT lines STREQUAL "Exec=zendrik %F")
  message(FATAL_ERROR "the entry does not start zendrik with the chosen folders: ${lines}")
endif()
file(REAL_PATH "${WORK}/prefix/bin/zendrik" started)
file(REAL_PATH "${program}" installed)
if(NOT EXISTS "${installed}" OR NOT started STREQUAL installed)
  message(FATAL_ERROR "bin/zendrik is not the installed program: ${started}")
endif()
if(NOT EXISTS "${WORK}/prefix/bin/zendrik-launcher")
  message(FATAL_ERROR "the launcher is not installed")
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
