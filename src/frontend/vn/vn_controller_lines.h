#pragma once
// Components made from the "controller" lines of a saved scene.
#include <memory>
#include <string>

#include "frontend/vn/vn_controller.h"

class VNObject;

// A component of the class the type word names, with the arguments a reader starts from ("FADE",
// "MOVE", "BUTTON", "CAREA", "LABEL"); none for another word.
std::unique_ptr<VNController> MakeVNController(const std::string& typeWord);

// Reads a "controller" line into a new component appended to the object; a line that
// `IsVNControllerLine` refuses makes nothing and gives null.
VNController* AddVNControllerFromLine(VNObject& object, const std::string& line);
