#pragma once
// The browser's WebGL 2 is OpenGL ES 3.0 with its functions linked in directly, so the web
// build needs no GL loader: this header stands where libepoxy's does and answers its two
// questions about the context.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
inline int epoxy_gl_version() { return 30; }
