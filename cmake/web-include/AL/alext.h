// The browser build's <AL/alext.h>: Emscripten's OpenAL has the float sample formats
// (AL_EXT_float32) but no header naming them.
#pragma once
#include <AL/al.h>

#ifndef AL_FORMAT_MONO_FLOAT32
#define AL_FORMAT_MONO_FLOAT32 0x10010
#define AL_FORMAT_STEREO_FLOAT32 0x10011
#endif
