/*
 * Holds the table that drives both the reading and the writing of "Config.ini". Each row ties a
 * key to its section, its default and, by pointer to member, its settings field; the helpers set
 * just the pointer that fits the row's kind and leave the others null. LoadSettings walks the rows
 * once and fills the fields, while SaveSettings walks them once per section and prints the rows
 * that belong there. A plain key added here is therefore read, recognised and saved without
 * further code.
 */
#include "core/config/config_keys.h"

namespace {
using K = ConfigKind;
using R = ConfigRule;
using S = Settings;

// The default is a float because a flag is read as a number and is on for anything but 0.
// "vsync=2" turns it on; "vsync=true" holds no number and keeps the default.
constexpr ConfigEntry Flag(const char* key, const char* section, float fallback, bool S::*field)
{
    return {.key = key, .section = section, .kind = K::Flag, .fallback = fallback, .flag = field};
}
// The default is cast to int when the value does not fit one, so it should be a whole number
// within int range. A rule other than Plain is handled before the kind is looked at.
constexpr ConfigEntry Whole(const char* key, const char* section, float fallback, int S::*field, R rule = R::Plain)
{
    return {.key = key, .section = section, .kind = K::Whole, .fallback = fallback, .whole = field, .rule = rule};
}
// With a mouse rule the default is in the file's units, not the field's: 6 is stored as 1/6, about
// 0.167, and written out as 6 again.
constexpr ConfigEntry Number(const char* key, const char* section, float fallback, float S::*field, R rule = R::Plain)
{
    return {.key = key, .section = section, .kind = K::Number, .fallback = fallback, .number = field, .rule = rule};
}
// The default is a key name, turned into a code only on reading, and it stands in only when the
// file lacks the key. The numeric default stays unused for this kind.
constexpr ConfigEntry KeyName(const char* key, const char* fallbackKey, int S::*field)
{
    return {.key = key, .section = "Input", .kind = K::Key, .fallbackKey = fallbackKey, .whole = field};
}

// A key must be unique across all sections, since lookups ignore the headers and two rows of one
// name would read the same line. The section text must match one in kConfigSections, or the row is
// read but never written. Row order shapes the written file only; no row's reading depends on
// another's.
const ConfigEntry kEntries[] = {
    Flag("vsync", "Video", 0, &S::vsync),
    Whole("framelimit", "Video", 0, &S::framelimit),
    Flag("fullscreen", "Video", 0, &S::fullscreen),
    Number("width", "Video", 1280, &S::width),
    Number("height", "Video", 720, &S::height),
    Flag("drawparticles", "Video", 1, &S::drawparticles),
    Flag("drawblood", "Video", 1, &S::drawblood),
    Flag("modelsinterpolation", "Video", 1, &S::modelsinterpolation),
    Whole("particlesnumber", "Video", 100, &S::particlesnumber),
    Whole("decalsnumber", "Video", 100, &S::decalsnumber),
    Flag("textureinterpolation", "Video", 0, &S::textureinterpolation),
    Flag("forcemipmaps", "Video", 0, &S::forcemipmaps),
    Flag("drawoutlines", "Video", 0, &S::drawoutlines),
    Number("outlinewidth", "Video", 0.5f, &S::outlinewidth),
    Flag("drawshadows", "Video", 1, &S::drawshadows),
    Whole("shadowstype", "Video", 0, &S::shadowstype),
    Whole("shadowsize", "Video", 128, &S::shadowsize),
    Whole("shadowsnumber", "Video", 4, &S::shadowsnumber),
    Flag("simpleenemiesshadows", "Video", 0, &S::simpleenemiesshadows),
    Number("scale", "Video", 1, &S::scale),
    Whole("subdivision", "Video", 0, &S::subdivision),
    Whole("lightingquality", "Video", 3, &S::lightingquality, R::LightingQuality),
    Flag("perpixellighting", "Video", 1, &S::perpixellighting),
    Flag("posteffects", "Video", 0, &S::posteffects),
    Flag("bloom", "Video", 0, &S::bloom),
    Number("bloomintensity", "Video", 0.5f, &S::bloomintensity),
    Flag("fxaa", "Video", 0, &S::fxaa),
    Flag("texcompression", "Video", 0, &S::texcompression),
    Flag("occlusiontest", "Video", 0, &S::occlusiontest),
    Whole("alphablendmode", "Video", 0, &S::alphablendmode),
    // Written back too, so that an "apply" from the menu keeps what the player set by hand.
    Whole("lightmapsize", "Video", 16, &S::lightmapsize, R::LightmapSize),
    Flag("staticshadows", "Video", 0, &S::staticshadows),

    Number("sounds", "Audio", 75, &S::sounds),
    Number("music", "Audio", 75, &S::music),
    Flag("stepssound", "Audio", 1, &S::stepssound),

    Number("mousex", "Input", 6, &S::mousex, R::MouseX),
    Number("mousey", "Input", 6, &S::mousey, R::MouseY),
    Flag("invertx", "Input", 0, &S::invertx),
    Flag("inverty", "Input", 0, &S::inverty),
    Flag("mouseenabled", "Input", 1, &S::mouseenabled),
    KeyName("forward", "w", &S::forward),
    KeyName("backward", "s", &S::backward),
    KeyName("left", "a", &S::left),
    KeyName("right", "d", &S::right),
    KeyName("use", "e", &S::use),
    KeyName("jump", "space", &S::jump),
    KeyName("duck", "shift", &S::duck),
    KeyName("map", "tab", &S::map),
    KeyName("reload", "r", &S::reload),
    KeyName("reset", "x", &S::reset),
    KeyName("flashlight", "f", &S::flashlight),
    KeyName("aim", "c", &S::aim),
    KeyName("console", "tilde", &S::console),
    Whole("fire", "Input", 0, &S::fire, R::WrittenAsDefault),
    Whole("altfire", "Input", 1, &S::altfire, R::WrittenAsDefault),

    Flag("weaponrecoil", "Game", 1, &S::weaponrecoil),
    Flag("weaponbob", "Game", 1, &S::weaponbob),
    Flag("movebob", "Game", 1, &S::movebob),
    Flag("weaponinertia", "Game", 1, &S::weaponinertia),
    Flag("tilt", "Game", 1, &S::tilt),
    Number("enemieslifetime", "Game", 10, &S::enemieslifetime),
    Number("weaponinertiascale", "Game", 1, &S::weaponinertiascale),
    Number("fov", "Game", 75, &S::fov),
    Flag("drawfps", "Game", 0, &S::drawfps),
};
}  // namespace

// The table lives as long as the program, so callers may keep the span and pointers into it.
std::span<const ConfigEntry> ConfigEntries()
{
    return kEntries;
}
