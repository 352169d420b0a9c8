#pragma once

// Windows only: the Windows API, without the parts the project never uses and without the
// min and max macros that would break the standard library's functions of those names.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN 1
#endif
#ifndef NOMINMAX
#define NOMINMAX 1
#endif
#include <windows.h>
