# GLM for the web build: the header-only library of the installed libglm-dev package, copied
# beside the web libraries by cmake/web/libraries.sh (the system include folder stays out).
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  target_include_directories(glm::glm INTERFACE "${STERNHALMA_WEB_PREFIX}/include")
endif()
set(glm_FOUND TRUE)
