// A plug-in library as hosts older than FFGL 2.2 knew them: plugMain, and no SetLogCallback. It
// declines every call.

#include "ffgl/FFGLTypes.h"

extern "C" __attribute__((visibility("default"))) FFMixed plugMain(FFUInt32, FFMixed, FFInstanceID)
{
    return ffmixed::failPointer();
}
