#pragma once
// The OpenGL entry points the front end draws with. The desktop build loads OpenGL 3.3 core
// through libepoxy; the browser build has WebGL2, which is OpenGL ES 3.0. The drawing code
// keeps to the calls and enums both share, so it includes this header and not either one.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
