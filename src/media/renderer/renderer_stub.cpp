/*
 * Answers every pose request with false and leaves the caller's pose untouched.
 */
#include "media/renderer/renderer_stub.h"

bool CurrentCameraPose(CameraPose&) { return false; }
