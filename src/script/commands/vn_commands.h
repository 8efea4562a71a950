#pragma once
// The visual-novel script commands: pictures ("image", "bg", "show", "hide", "move", "front",
// "back"), interaction ("button", "carea", "label"), sounds, music and clips ("sound", "play",
// "stop") and text and pacing ("vn", "text", "font", "auto", "timeout", "status"). Most act only
// while the visual-novel state is current and otherwise give 0 without a word. Places are given on
// the 1280 x 720 reference screen and scaled to the window.
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <string>
#include <vector>

class ScriptEngine;

int32_t CmdImage(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdBg(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdShow(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdHide(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdMove(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdFront(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdBack(ScriptEngine& engine, std::vector<std::string>& arguments);

int32_t CmdButton(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdCarea(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdLabel(ScriptEngine& engine, std::vector<std::string>& arguments);

int32_t CmdSound(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdPlay(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdStop(ScriptEngine& engine, std::vector<std::string>& arguments);

int32_t CmdVn(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdText(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdFont(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdAuto(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdTimeout(ScriptEngine& engine, std::vector<std::string>& arguments);
int32_t CmdStatus(ScriptEngine& engine, std::vector<std::string>& arguments);

void RegisterVNCommands(ScriptEngine& engine);

// True while the visual-novel state is the current state.
bool InVNState();
// The window's size over the 1280 x 720 reference screen, from the settings.
sf::Vector2f ReferenceScale();
// The same as pictures and buttons take it: the window's size times 1 / 1280 and 1 / 720 written
// out to ten digits.
sf::Vector2f PictureScale();
// A character size as a command gives it: rounded down and held to 1..2048, like the HUD's
// texts; a glyph beyond that would not fit the font's glyph page.
uint32_t CharacterSizeOf(float size);
