#pragma once
// The browser's WebGL 2 is OpenGL ES 3.0 with its functions linked in directly, so the web
// build needs no GL loader: this header stands where libepoxy's does and answers its
// questions about the context (WebGL 2 is asked for no extension).
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
inline bool epoxy_has_gl_extension(const char*) { return false; }
