# Writes the stamp of a built web program into its script: a hash of its code (the .wasm) and
# of its packed data (the .data), which any change of either changes. The script is made by the
# same link as both, so the stamp it carries is the one of the files it loads.
#   cmake -DPROGRAM=<folder>/sternhalma -P stamp_program.cmake
file(SHA256 "${PROGRAM}.wasm" code)
file(SHA256 "${PROGRAM}.data" data)
string(SHA256 stamp "${code}${data}")
file(READ "${PROGRAM}.js" script)
string(REPLACE "@STERNHALMA_BUILD_STAMP@" "${stamp}" stamped "${script}")
if(stamped STREQUAL script)
  message(FATAL_ERROR "stamp_program: no place for the build stamp in ${PROGRAM}.js")
endif()
file(WRITE "${PROGRAM}.js" "${stamped}")
