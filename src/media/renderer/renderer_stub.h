#pragma once
// Least interface the sound manager needs of the renderer until it lands: the camera pose.
struct CameraPose {
  float position[3] = {0.0f, 0.0f, 0.0f};
  float forward[3] = {0.0f, 0.0f, -1.0f};
};

// False while there is no renderer (the listener then stays where it is).
bool CurrentCameraPose(CameraPose& pose);
