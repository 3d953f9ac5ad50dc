# Checks that every source file under SOURCE_DIR/src includes only headers of its own folder
# and of the layers below it, and that the rules include standard headers alone.
#   cmake -DSOURCE_DIR=<checkout> -P tests/support/include_layers.cmake
#
# Each rule: a folder, then the folders its files may include besides their own. The first
# rule whose folder starts a file's path is the file's; a file of no rule may include anything.
# The program's set-up never reaches into the harnesses, and neither of them into the dispatch
# above them (src/app itself) or the web program's entry.
set(game_folders "board/ ai/ engine/ camera/ device/ match/ menus/ scene/ tools/")
set(rules
    "board/ ="
    "ai/search/ = board/"
    "ai/ = ai/search/ board/ engine/"
    "engine/core/ ="
    "engine/tween/ = engine/core/"
    "engine/prefs/ = engine/core/"
    "engine/platform/ = engine/core/"
    "engine/input/ = engine/core/"
    "engine/physics/ = engine/core/"
    "engine/audio/ = engine/core/"
    "engine/render/ = engine/core/"
    "engine/runtime/ = engine/core/ engine/platform/ engine/input/ engine/physics/ engine/audio/ engine/render/"
    "engine/ui/ = engine/"
    "device/backend/ = engine/core/"
    "camera/ = ${game_folders}"
    "device/ = ${game_folders}"
    "match/ = ${game_folders}"
    "menus/ = ${game_folders}"
    "scene/ = ${game_folders}"
    "tools/ = ${game_folders}"
    "content/ = ${game_folders}"
    "app/program/ = ${game_folders} content/"
    "app/harness/ = ${game_folders} content/ app/program/"
    "app/browser/ = ${game_folders} content/ app/program/ app/harness/ app/application.hpp"
    "app/ = ${game_folders} content/ app/program/ app/harness/")
# Folders whose files may include the standard library's headers and nothing else in <...>.
set(plain_folders "board/" "ai/search/")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<checkout> -P include_layers.cmake")
endif()
file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.hpp")
list(SORT files)

set(faults "")
foreach(file ${files})
  set(own "")
  set(allowed "")
  foreach(rule ${rules})
    string(REGEX MATCH "^([^ ]+) =(.*)$" parsed "${rule}")
    set(folder "${CMAKE_MATCH_1}")
    string(FIND "${file}" "${folder}" at)
    if(at EQUAL 0)
      set(own "${folder}")
      separate_arguments(allowed UNIX_COMMAND "${CMAKE_MATCH_2}")
      break()
    endif()
  endforeach()
  if(own STREQUAL "")
    continue()
  endif()
  list(APPEND allowed "${own}")
  list(JOIN allowed " " allowed_text)
  list(FIND plain_folders "${own}" plain)

  file(STRINGS "${SOURCE_DIR}/src/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line ${includes})
    string(REGEX MATCH "[<\"]([^>\"]+)[>\"]" named "${line}")
    set(header "${CMAKE_MATCH_1}")
    if(line MATCHES "<")
      if(NOT plain EQUAL -1 AND header MATCHES "[./]")
        list(APPEND faults "src/${file}: <${header}> is not a standard header")
      endif()
      continue()
    endif()
    set(fits FALSE)
    foreach(prefix ${allowed})
      string(FIND "${header}" "${prefix}" at)
      if(at EQUAL 0)
        set(fits TRUE)
        break()
      endif()
    endforeach()
    if(NOT fits)
      list(APPEND faults "src/${file}: \"${header}\" is above its layer (${own} may include ${allowed_text})")
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "Includes across the layers:\n${text}")
endif()
list(LENGTH files count)
message(STATUS "Includes of ${count} files keep to their layers")
