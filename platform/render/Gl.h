#pragma once
// The one place GL's headers come in: OpenGL ES 2.0, which is also what WebGL 1 offers.
#include <GLES2/gl2.h>
