#pragma once
// The GL driver is unloaded when its last context goes, so the leak checker cannot name the
// driver's own allocations and their suppressions do not match. Pinning keeps the driver loaded.

// Marks every loaded GL driver module (Mesa's "*_dri.so", gallium, LLVM) as never to be unloaded;
// call once a GL context exists.
void PinLoadedGLDriver();
