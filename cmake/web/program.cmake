# The program for the browser: sternhalma.js, sternhalma.wasm and sternhalma.data (the assets
# and the font atlases, which the desktop build makes from the installed faces, so the large
# CJK face files are never shipped). web/ holds the page that loads them.
if(NOT STERNHALMA_NATIVE_BUILD)
  message(FATAL_ERROR "STERNHALMA_NATIVE_BUILD is not set: build the web version with scripts/web")
endif()
set(native_icon "${STERNHALMA_NATIVE_BUILD}/packaging/make_icon")
set(native_fonts "${STERNHALMA_NATIVE_BUILD}/prebuilt/fonts")

set(web_data "${CMAKE_BINARY_DIR}/data")
file(GLOB web_assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
add_custom_command(
  OUTPUT "${web_data}/assets.stamp"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${web_data}/assets"
  COMMAND "${CMAKE_COMMAND}" -E copy_directory "${CMAKE_SOURCE_DIR}/assets" "${web_data}/assets"
  # Every font the game uses, as the desktop build made them for its own install.
  COMMAND "${CMAKE_COMMAND}" -E copy_directory "${native_fonts}" "${web_data}/assets/fonts"
  COMMAND "${CMAKE_COMMAND}" -E touch "${web_data}/assets.stamp"
  DEPENDS ${web_assets} "${STERNHALMA_NATIVE_BUILD}/prebuilt.stamp"
  COMMENT "Gathering the assets and the font atlases for the web" VERBATIM)
add_custom_target(web_data DEPENDS "${web_data}/assets.stamp")

# SDL's audio resumes the browser's audio context on the first touch or key (browsers start
# sound only after one); the list is read from a file, so that no shell sees its '$'.
set(web_library_functions "${CMAKE_BINARY_DIR}/library_functions.json")
file(WRITE "${web_library_functions}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# The browser has no install tree: the page packs the data at /assets (STERNHALMA_ASSETS).
set_source_files_properties("${CMAKE_SOURCE_DIR}/src/app/program/assets.cpp" PROPERTIES COMPILE_DEFINITIONS
  "STERNHALMA_BUILD_DIR=\"\";STERNHALMA_DATA_FROM_PROGRAM=\"\";STERNHALMA_ICONS_FROM_PROGRAM=\"\"")

add_executable(sternhalma src/app/browser/browser_main.cpp src/app/browser/browser_driver.cpp)
add_dependencies(sternhalma web_data)
set(web_site "${CMAKE_BINARY_DIR}/site")
set_target_properties(sternhalma PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web_data}/assets.stamp"
                      RUNTIME_OUTPUT_DIRECTORY "${web_site}")
target_link_options(sternhalma PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sENVIRONMENT=web,node
  -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_library_functions}"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','FS','ENV','UTF8ToString','addRunDependency','removeRunDependency']"
  "--preload-file=${web_data}/assets@/assets"
  "--pre-js=${CMAKE_SOURCE_DIR}/cmake/web/build_stamp.js")
set_property(TARGET sternhalma APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/web/build_stamp.js")
# The program's stamp, which its cached pictures carry (browser_main.cpp).
add_custom_command(TARGET sternhalma POST_BUILD
  COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=${web_site}/sternhalma" -P "${CMAKE_SOURCE_DIR}/cmake/web/stamp_program.cmake"
  VERBATIM)

# The page, its script, the service worker, the manifest and the icon, beside the program.
file(GLOB web_page_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/web/site/*")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/site.stamp"
  COMMAND "${CMAKE_COMMAND}" -E copy_directory "${CMAKE_SOURCE_DIR}/web/site" "${web_site}"
  COMMAND "${native_icon}" "${web_site}/icon-192.png" 192
  COMMAND "${native_icon}" "${web_site}/icon-512.png" 512
  COMMAND "${CMAKE_COMMAND}" -E touch "${CMAKE_BINARY_DIR}/site.stamp"
  DEPENDS ${web_page_files} "${native_icon}" VERBATIM)
add_custom_target(web_site ALL DEPENDS "${CMAKE_BINARY_DIR}/site.stamp")

# The unit tests run under node on the real file system (the source tree's assets and the
# installed fonts), and end with their status.
function(sh_web_tests)
  get_property(targets DIRECTORY "${CMAKE_SOURCE_DIR}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    if(t MATCHES "^test_")
      target_link_options(${t} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                          -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864)
    endif()
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL sh_web_tests)
