# The web build's libraries, under the target names the desktop build takes from pkg-config.
# They are built from Debian's source packages by cmake/web/libraries.sh into
# STERNHALMA_WEB_PREFIX; GL comes from the browser (WebGL 2) and there is no font configuration
# in a browser (the program ships its built font atlases instead).
if(NOT STERNHALMA_WEB_PREFIX)
  message(FATAL_ERROR "STERNHALMA_WEB_PREFIX is not set: build the web version with scripts/web")
endif()
set(web_lib "${STERNHALMA_WEB_PREFIX}/lib")
set(web_include "${STERNHALMA_WEB_PREFIX}/include")

# PkgConfig::NAME as an imported interface target: include folders, then libraries and flags.
function(sh_web_library name)
  cmake_parse_arguments(L "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(PkgConfig::${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(PkgConfig::${name} INTERFACE ${L_INCLUDES})
  target_link_libraries(PkgConfig::${name} INTERFACE ${L_LIBS})
endfunction()

sh_web_library(SDL2 INCLUDES "${web_include}/SDL2" LIBS "${web_lib}/libSDL2.a")
sh_web_library(SDL2_MIXER INCLUDES "${web_include}/SDL2" LIBS "${web_lib}/libSDL2_mixer.a" PkgConfig::SDL2)
sh_web_library(EPOXY INCLUDES "${CMAKE_SOURCE_DIR}/cmake/web/include" LIBS "-sMAX_WEBGL_VERSION=2" "-sMIN_WEBGL_VERSION=2")
sh_web_library(BULLET INCLUDES "${web_include}/bullet" LIBS "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")
sh_web_library(ZLIB INCLUDES "${web_include}" LIBS "${web_lib}/libz.a")
sh_web_library(FREETYPE INCLUDES "${web_include}/freetype2" LIBS "${web_lib}/libfreetype.a" PkgConfig::ZLIB)
sh_web_library(FONTCONFIG)
sh_web_library(SQLITE INCLUDES "${web_include}" LIBS "${web_lib}/libsqlite3.a")
sh_web_library(PNG INCLUDES "${web_include}/libpng16" LIBS "${web_lib}/libpng16.a" PkgConfig::ZLIB)
set(glm_DIR "${CMAKE_SOURCE_DIR}/cmake/web/glm" CACHE PATH "GLM for the web build" FORCE)
set(GTest_DIR "${web_lib}/cmake/GTest" CACHE PATH "GoogleTest for the web build" FORCE)
# Clang 14 warns that the coroutine support libc++ 13 has (std::experimental) will go.
add_compile_options(-Wno-deprecated-experimental-coroutine)
