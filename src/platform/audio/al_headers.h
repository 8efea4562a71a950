#pragma once
// The mixer's headers with the extension entry points (thread contexts, loopback devices, source
// spatialisation) declared, for the types of the functions looked up in the loaded library.
#ifndef AL_ALEXT_PROTOTYPES
#define AL_ALEXT_PROTOTYPES
#endif
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
