#include "frontend/save/saved_presentation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/text/log.h"
#include "core/text/saved_text.h"
#include "frontend/save/save_fields.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"

namespace {

// Names, paths and texts may hold any byte but NUL: quoted, they stay one word or one line.
std::string Quoted(const std::string& text)
{
    return QuoteSavedText(text);
}

// A script's variable line: older files quoted it as a word, never wrote it as it stands.
std::string Unquoted(const std::string& line)
{
    return SplitSavedLine(line)[0];
}

// A name or path on a line of its own: older files wrote it as it stands.
bool NextTextLine(SaveLines& lines, std::string& text, const std::string& expected)
{
    std::string line;
    if (!lines.Next(line, expected))
        return false;
    text = ReadSavedTextLine(line);
    return true;
}

std::string Joined(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields)
        line += (line.empty() ? "" : " ") + field;
    return line + "\n";
}

// ---- writing ----

void AppendPictures(std::string& text, const std::vector<SavedHudPicture>& pictures)
{
    text += SaveUnsigned(pictures.size()) + "\n";
    for (const SavedHudPicture& p : pictures)
        text += Joined({Quoted(p.name), SaveNumber(p.x), SaveNumber(p.y), SaveNumber(p.layer), SaveNumber(p.scaleX),
                        SaveNumber(p.scaleY), SaveNumber(p.originX), SaveNumber(p.originY), SaveNumber(p.rotation),
                        Quoted(p.path), SaveInteger(p.autoscale)});
}

void AppendTexts(std::string& text, const std::vector<SavedHudText>& texts)
{
    text += SaveUnsigned(texts.size()) + "\n";
    for (const SavedHudText& t : texts)
        text +=
            Joined({Quoted(t.name), Quoted(t.text), SaveNumber(t.size), SaveNumber(t.x), SaveNumber(t.y),
                    SaveNumber(t.layer), SaveNumber(t.colour[0]), SaveNumber(t.colour[1]), SaveNumber(t.colour[2])});
}

void AppendMapLight(std::string& text, const std::optional<SavedMapLight>& light)
{
    if (!light) {
        text += "\n";
        return;
    }
    std::string line;
    for (const float value : light->sunColour)
        line += SaveNumber(value) + " ";
    for (const float value : light->sunDirection)
        line += SaveNumber(value) + " ";
    for (const uint8_t value : light->ambient)
        line += SaveInteger(value) + " ";
    line.pop_back();
    text += line + "\n";
}

void AppendWeaponValues(std::string& text, const std::vector<SavedWeaponValues>& weapons)
{
    text += SaveUnsigned(weapons.size()) + "\n";
    for (const SavedWeaponValues& w : weapons)
        text +=
            Joined({SaveInteger(w.magazine), SaveInteger(w.maxAmmo), SaveInteger(w.damage), SaveInteger(w.damageSpread),
                    SaveInteger(w.bullets), SaveNumber(w.projectileSpeed), SaveNumber(w.explosion),
                    SaveNumber(w.recoil), SaveNumber(w.spread), SaveNumber(w.recoilRecovery), SaveNumber(w.range)});
}

void AppendScripts(std::string& text, const std::vector<SavedScriptLocals>& scripts)
{
    text += SaveUnsigned(scripts.size()) + "\n";
    for (const SavedScriptLocals& script : scripts) {
        text += Quoted(script.name) + "\n" + SaveUnsigned(script.locals.size()) + "\n";
        for (const auto& [name, value] : script.locals)
            text += Quoted(name) + "\n" + Quoted(value) + "\n";
    }
}

template <typename Table, typename Write>
void AppendGroup(std::string& text, const Table& table, Write write)
{
    text += SaveUnsigned(table.size()) + "\n";
    for (const auto& [name, value] : table)
        text += Quoted(name) + "\n" + write(value) + "\n";
}

void AppendShaders(std::string& text, const std::vector<SavedShaderValues>& shaders)
{
    const auto number = [](float v) { return SaveNumber(v); };
    text += SaveUnsigned(shaders.size()) + "\n";
    for (const SavedShaderValues& shader : shaders) {
        const ShaderUniforms& u = shader.uniforms;
        text += Quoted(shader.name) + "\n";
        AppendGroup(text, u.floats, number);
        AppendGroup(text, u.ints, [](int32_t v) { return SaveInteger(v); });
        AppendGroup(text, u.bools, [](bool v) { return SaveFlag(v); });
        AppendGroup(text, u.vec2s, [&](const sf::Glsl::Vec2& v) { return number(v.x) + " " + number(v.y); });
        AppendGroup(text, u.vec3s,
                    [&](const sf::Glsl::Vec3& v) { return number(v.x) + " " + number(v.y) + " " + number(v.z); });
        AppendGroup(text, u.vec4s, [&](const sf::Glsl::Vec4& v) {
            return number(v.x) + " " + number(v.y) + " " + number(v.z) + " " + number(v.w);
        });
        AppendGroup(text, u.textures, [](const std::string& path) { return Quoted(path); });
    }
}

void AppendCarried(std::string& text, const std::vector<SavedCarriedWeapon>& carried)
{
    text += SaveUnsigned(carried.size()) + "\n";
    for (const SavedCarriedWeapon& c : carried)
        text += Joined({SaveNumber(static_cast<float>(c.magazine)), SaveNumber(static_cast<float>(c.ammunition)),
                        SaveNumber(c.owned ? 1.0f : 0.0f)});
}

void AppendSounds(std::string& text, const SavedPresentation& p)
{
    if (!p.nextSoundId) {
        text += "\n";
        return;
    }
    text += SaveUnsigned(p.sounds.size()) + "\n" + SaveUnsigned(*p.nextSoundId) + "\n";
    for (const SavedSound& s : p.sounds)
        text += Joined({SaveUnsigned(s.entityId), SaveInteger(s.slot), SaveUnsigned(s.cursor), SaveNumber(s.x),
                        SaveNumber(s.y), SaveNumber(s.z), SaveNumber(s.minDistance), SaveNumber(s.rolloff),
                        SaveNumber(s.directionalAttenuation), SaveFlag(s.looping)});
}

// ---- reading ----

// An empty count line makes the block absent: no entries.
bool OptionalCount(SaveLines& lines, uint64_t& count, const std::string& what)
{
    std::optional<uint64_t> read;
    if (!ReadOptionalCount(lines, read, "the count of " + what))
        return false;
    count = read.value_or(0);
    return true;
}

// Each counted line through parse; a line it fails is refused as `form`.
template <typename Entry, typename Parse>
bool ParseCounted(SaveLines& lines, std::vector<Entry>& entries, const std::string& what, const std::string& form,
                  Parse parse)
{
    uint64_t count = 0;
    if (!OptionalCount(lines, count, what + "s"))
        return false;
    entries.clear();
    std::string line;
    for (uint64_t i = 0; i < count; ++i) {
        if (!lines.Next(line, EntryOf(what, i, count)))
            return false;
        if (!parse(line, entries.emplace_back()))
            return lines.Refuse(what + " line of " + form, line);
    }
    return true;
}

bool ParsePicture(const std::string& line, SavedHudPicture& p)
{
    SaveFields fields(line);
    fields.Text(p.name).Float(p.x).Float(p.y).Float(p.layer).Float(p.scaleX).Float(p.scaleY);
    fields.Float(p.originX).Float(p.originY).Float(p.rotation).Text(p.path).Integer(p.autoscale);
    return fields.Ok();
}

bool ParseText(const std::string& line, SavedHudText& t)
{
    SaveFields fields(line);
    bool escaped = false;
    fields.Text(t.name).Text(t.text, &escaped).Float(t.size).Float(t.x).Float(t.y).Float(t.layer);
    fields.Byte(t.colour[0]).Byte(t.colour[1]).Byte(t.colour[2]);
    // Older files kept a text one word by writing its spaces as the byte 1.
    if (!escaped)
        std::replace(t.text.begin(), t.text.end(), '\x01', ' ');
    return fields.Ok();
}

bool ParseMapLight(SaveLines& lines, std::optional<SavedMapLight>& light)
{
    std::string line;
    if (!lines.Next(line, "the sun and ambient light"))
        return false;
    light.reset();
    SaveFields fields(line);
    if (line.empty() || fields.Count() < 11)
        return true;
    SavedMapLight& read = light.emplace();
    for (float& value : read.sunColour)
        fields.Float(value);
    for (float& value : read.sunDirection)
        fields.Float(value);
    for (uint8_t& value : read.ambient)
        fields.Byte(value);
    return fields.Ok() || lines.Refuse("a sun and ambient light line of eleven numbers", line);
}

bool ParseWeaponLine(SaveFields fields, SavedWeaponValues& w)
{
    fields.Integer(w.magazine).Integer(w.maxAmmo).Integer(w.damage).Integer(w.damageSpread).Integer(w.bullets);
    fields.Float(w.projectileSpeed).Float(w.explosion).Float(w.recoil).Float(w.spread).Float(w.recoilRecovery);
    fields.Float(w.range);
    return fields.Ok();
}

// A line cut short ends the block there; the line after it is the scripts' count.
bool ParseWeaponValues(SaveLines& lines, std::vector<SavedWeaponValues>& weapons)
{
    uint64_t count = 0;
    if (!OptionalCount(lines, count, "weapon value lines"))
        return false;
    weapons.clear();
    std::string line;
    for (uint64_t i = 0; i < count; ++i) {
        if (!lines.Next(line, EntryOf("weapon value line", i, count)))
            return false;
        const SaveFields fields(line);
        if (line.empty() || fields.Count() < 11)
            return true;
        if (!ParseWeaponLine(fields, weapons.emplace_back()))
            return lines.Refuse("a weapon value line of eleven numbers", line);
    }
    return true;
}

bool ParseScripts(SaveLines& lines, std::vector<SavedScriptLocals>& scripts)
{
    uint64_t count = 0;
    if (!OptionalCount(lines, count, "scripts"))
        return false;
    scripts.clear();
    std::string name, value;
    for (uint64_t i = 0; i < count; ++i) {
        SavedScriptLocals& script = scripts.emplace_back();
        uint64_t locals = 0;
        if (!NextTextLine(lines, script.name, "the name of " + EntryOf("script", i, count))
            || !lines.Count(locals, "the count of the variables of script \"" + EscapedForLog(script.name) + "\""))
            return false;
        for (uint64_t v = 0; v < locals; ++v) {
            const std::string variable =
                EntryOf("variable", v, locals) + " of script \"" + EscapedForLog(script.name) + "\"";
            if (!lines.Next(name, "the name of " + variable) || !lines.Next(value, "the value of " + variable))
                return false;
            script.locals.emplace_back(Unquoted(name), Unquoted(value));
        }
    }
    return true;
}

// A group's entries: a name line, then a value line that read accepts.
template <typename Value, typename Read>
bool ParseGroup(SaveLines& lines, std::map<std::string, Value>& group, const std::string& what, Read read)
{
    uint64_t count = 0;
    if (!lines.Count(count, "the count of the " + what))
        return false;
    std::string name, line;
    for (uint64_t i = 0; i < count; ++i) {
        if (!NextTextLine(lines, name, "the name of " + EntryOf(what, i, count))
            || !lines.Next(line, "the value of " + EntryOf(what, i, count)))
            return false;
        if (!read(line, group[name], name))
            return lines.Refuse("a value of the " + what, line);
    }
    return true;
}

// The components of a float or vector uniform. One that is no finite number reads as 0 (a shader
// given nan or infinity would draw nothing sensible) and leaves a note for the load to log.
template <std::size_t N>
void ReadUniformNumbers(const std::string& line, float (&components)[N], const std::string& what,
                        std::vector<std::string>& notes)
{
    const std::vector<std::string> words = SplitSavedLine(line);
    bool zeroed = false;
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<float> value = i < words.size() ? ReadSaveFloat(words[i]) : std::nullopt;
        zeroed = zeroed || !value || !std::isfinite(*value);
        components[i] = value && std::isfinite(*value) ? *value : 0.0f;
    }
    if (zeroed)
        notes.push_back(what + " holds \"" + EscapedForLog(line) + "\", no finite number; 0 is used");
}

bool ParseUniforms(SaveLines& lines, const std::string& shader, ShaderUniforms& u, std::vector<std::string>& notes)
{
    const std::string of = " uniforms of shader \"" + EscapedForLog(shader) + "\"";
    const auto uniform = [&](const char* type, const std::string& name) {
        return std::string(type) + " uniform \"" + EscapedForLog(name) + "\" of shader \"" + EscapedForLog(shader)
               + "\"";
    };
    const auto numbers = [&](const char* type) {
        return [&, type](const std::string& line, auto& v, const std::string& name) {
            float c[sizeof(v) / sizeof(float)];
            ReadUniformNumbers(line, c, uniform(type, name), notes);
            std::memcpy(&v, c, sizeof c);
            return true;
        };
    };
    return ParseGroup(lines, u.floats, "float" + of, numbers("float"))
           && ParseGroup(
               lines, u.ints, "int" + of,
               [](const std::string& line, int32_t& v, const std::string&) { return SaveFields(line).Integer(v).Ok(); })
           && ParseGroup(lines, u.bools, "bool" + of,
                         [](const std::string& line, bool& v, const std::string&) {
                             int32_t whole = 0;
                             const bool ok = SaveFields(line).Integer(whole).Ok();
                             v = whole == 1;
                             return ok;
                         })
           && ParseGroup(lines, u.vec2s, "vec2" + of, numbers("vec2"))
           && ParseGroup(lines, u.vec3s, "vec3" + of, numbers("vec3"))
           && ParseGroup(lines, u.vec4s, "vec4" + of, numbers("vec4"))
           && ParseGroup(lines, u.textures, "texture" + of,
                         [](const std::string& line, std::string& path, const std::string&) {
                             path = ReadSavedTextLine(line);
                             return true;
                         });
}

bool ParseShaders(SaveLines& lines, SavedPresentation& p)
{
    p.shaders.clear();
    p.uniformNotes.clear();
    if (!NextTextLine(lines, p.shaderName, "the lighting shader's name"))
        return false;
    if (p.shaderName.empty())
        return true;
    uint64_t count = 0;
    if (!lines.Count(count, "the count of shader uniform records"))
        return false;
    for (uint64_t i = 0; i < count; ++i) {
        SavedShaderValues& shader = p.shaders.emplace_back();
        if (!NextTextLine(lines, shader.name, "the name of " + EntryOf("shader uniform record", i, count))
            || !ParseUniforms(lines, shader.name, shader.uniforms, p.uniformNotes))
            return false;
    }
    return true;
}

bool ParseCarried(const std::string& line, SavedCarriedWeapon& c)
{
    float magazine = 0.0f, ammunition = 0.0f, owned = 0.0f;
    const bool ok = SaveFields(line).Float(magazine).Float(ammunition).Float(owned).Ok();
    c.magazine = static_cast<int32_t>(std::clamp(magazine, -2147483648.0f, 2147483520.0f));
    c.ammunition = static_cast<int32_t>(std::clamp(ammunition, -2147483648.0f, 2147483520.0f));
    c.owned = owned == 1.0f;
    return ok;
}

bool ParseSound(const std::string& line, SavedSound& s)
{
    int32_t looping = 0;
    SaveFields fields(line);
    fields.Unsigned(s.entityId).Integer(s.slot).Unsigned(s.cursor).Float(s.x).Float(s.y).Float(s.z);
    fields.Float(s.minDistance).Float(s.rolloff).Float(s.directionalAttenuation).Integer(looping);
    s.looping = looping == 1;
    return fields.Ok();
}

bool ParseSounds(SaveLines& lines, SavedPresentation& p)
{
    std::optional<uint64_t> count;
    p.nextSoundId.reset();
    p.sounds.clear();
    if (!ReadOptionalCount(lines, count, "the count of sounds"))
        return false;
    if (!count)
        return true;
    std::string line;
    if (!lines.Next(line, "the next sound number"))
        return false;
    p.nextSoundId = ReadSaveUnsigned(line);
    if (!p.nextSoundId)
        return lines.Refuse("the next sound number", line);
    for (uint64_t i = 0; i < *count; ++i) {
        if (!lines.Next(line, EntryOf("sound", i, *count)))
            return false;
        if (!ParseSound(line, p.sounds.emplace_back()))
            return lines.Refuse("a sound line of ten numbers", line);
    }
    return true;
}

}  // namespace

void AppendPresentation(std::string& text, const SavedPresentation& p)
{
    AppendPictures(text, p.hudImages);
    AppendPictures(text, p.hudMasks);
    AppendTexts(text, p.hudTexts);
    AppendMapLight(text, p.mapLight);
    AppendWeaponValues(text, p.weaponValues);
    AppendScripts(text, p.scripts);
    text += Quoted(p.shaderName) + "\n";
    if (!p.shaderName.empty())
        AppendShaders(text, p.shaders);
    AppendCarried(text, p.carried);
    AppendSounds(text, p);
}

bool ParsePresentation(SaveLines& lines, SavedPresentation& p)
{
    return ParseCounted(lines, p.hudImages, "HUD image", "eleven fields", ParsePicture)
           && ParseCounted(lines, p.hudMasks, "HUD mask", "eleven fields", ParsePicture)
           && ParseCounted(lines, p.hudTexts, "HUD text", "nine fields", ParseText) && ParseMapLight(lines, p.mapLight)
           && ParseWeaponValues(lines, p.weaponValues) && ParseScripts(lines, p.scripts) && ParseShaders(lines, p)
           && ParseCounted(lines, p.carried, "carried weapon", "three numbers", ParseCarried) && ParseSounds(lines, p);
}
