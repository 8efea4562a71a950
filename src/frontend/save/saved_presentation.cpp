/*
 * Writes what a saved game shows and plays, from HUD pictures to sounds, as lines of text and
 * reads it back into a SavedPresentation. The blocks carry no titles: a count, or an empty line
 * for an absent block, tells where the next one starts, so writer and reader must go through them
 * in the same order. Each Append function has a Parse function that takes the same fields in the
 * same sequence. The reader stops at the first line it refuses, and it expects the file to end
 * after the sounds.
 */
#include "frontend/save/saved_presentation.h"

#include <algorithm>
#include <cstring>

#include "core/text/log.h"
#include "core/text/saved_text.h"
#include "frontend/save/save_fields.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"
#include "frontend/save/save_words.h"

namespace {

// Names, paths and texts may hold any byte but NUL: quoted, they stay one word or one line.
std::string Quoted(const std::string& text)
{
    return QuoteSavedText(text);
}

// A script's variable line: older files quoted it as a word, never wrote it as it stands.
std::string Unquoted(const std::string& line)
{
    // Takes the first word of the line, where NextTextLine takes the line whole, so the two are
    // not interchangeable for lines without quotes.
    return SplitSavedLine(line)[0];
}

// A name or path on a line of its own: older files wrote it as it stands.
bool NextTextLine(SaveLines& lines, std::string& text, const std::string& expected)
{
    // The text is left as it was when there is no further line.
    std::string line;
    if (!lines.Next(line, expected))
        return false;
    text = ReadSavedTextLine(line);
    return true;
}

// The forms of each line's words (save_numbers.h), so that the writer keeps every float finite.
constexpr std::string_view kPictureLayout = "tffffffffti";
// Each letter stands for the word at its place in the list passed to Joined. A field added to
// AppendTexts needs a letter here and a read at the same place in ParseText; the other layouts
// work alike.
constexpr std::string_view kTextLayout = "ttffffiii";
// Seven floats for the sun's colour and direction, then four whole numbers for the ambient light:
// the eleven fields that ParseMapLight asks for.
constexpr std::string_view kMapLightLayout = "fffffffiiii";
constexpr std::string_view kWeaponValuesLayout = "iiiiiffffff";
// Magazine, ammunition and the owned flag are whole in memory but floats in the file; ParseCarried
// turns them back.
constexpr std::string_view kCarriedLayout = "fff";
// Ten words: entity, slot and cursor, six floats, and the looping flag as 1 or 0.
constexpr std::string_view kSoundLayout = "uiuffffffi";

// One line of the words, texts quoted.
std::string Joined(const SaveWords& words, std::string_view layout, const std::string& what)
{
    return JoinSaveWords(words, layout, what) + "\n";
}

std::string Named(const std::string& what, const std::string& name)
{
    return what + " \"" + name + "\"";
}

// ---- writing ----

void AppendPictures(std::string& text, const std::vector<SavedHudPicture>& pictures, const std::string& what)
{
    // The count line is written for an empty list too, as 0, so the block always takes at least
    // one line. Images and masks share the format and differ only in the name used for messages.
    text += SaveUnsigned(pictures.size()) + "\n";
    for (const SavedHudPicture& p : pictures)
        text += Joined(
            {p.name, SaveNumber(p.x), SaveNumber(p.y), SaveNumber(p.layer), SaveNumber(p.scaleX), SaveNumber(p.scaleY),
             SaveNumber(p.originX), SaveNumber(p.originY), SaveNumber(p.rotation), p.path, SaveInteger(p.autoscale)},
            kPictureLayout, Named(what, p.name));
}

void AppendTexts(std::string& text, const std::vector<SavedHudText>& texts)
{
    text += SaveUnsigned(texts.size()) + "\n";
    for (const SavedHudText& t : texts)
        text += Joined({t.name, t.text, SaveNumber(t.size), SaveNumber(t.x), SaveNumber(t.y), SaveNumber(t.layer),
                        SaveNumber(t.colour[0]), SaveNumber(t.colour[1]), SaveNumber(t.colour[2])},
                       kTextLayout, Named("HUD text", t.name));
}

// Takes one line in either case. An absent light leaves it empty, which keeps the count of weapon
// values on the line after it.
void AppendMapLight(std::string& text, const std::optional<SavedMapLight>& light)
{
    if (!light) {
        text += "\n";
        return;
    }
    SaveWords words;
    for (const float value : light->sunColour)
        words.push_back(SaveNumber(value));
    for (const float value : light->sunDirection)
        words.push_back(SaveNumber(value));
    for (const uint8_t value : light->ambient)
        words.push_back(SaveInteger(value));
    text += Joined(words, kMapLightLayout, "the sun and ambient light");
}

// Five whole numbers and six floats for each weapon, in the order ParseWeaponLine reads them. The
// weapon has no number of its own in the line; its place in the list is all that tells it.
void AppendWeaponValues(std::string& text, const std::vector<SavedWeaponValues>& weapons)
{
    text += SaveUnsigned(weapons.size()) + "\n";
    for (std::size_t i = 0; i < weapons.size(); ++i) {
        const SavedWeaponValues& w = weapons[i];
        text +=
            Joined({SaveInteger(w.magazine), SaveInteger(w.maxAmmo), SaveInteger(w.damage), SaveInteger(w.damageSpread),
                    SaveInteger(w.bullets), SaveNumber(w.projectileSpeed), SaveNumber(w.explosion),
                    SaveNumber(w.recoil), SaveNumber(w.spread), SaveNumber(w.recoilRecovery), SaveNumber(w.range)},
                   kWeaponValuesLayout, EntryOf("weapon value line", i, weapons.size()));
    }
}

// A script takes its name, the count of its variables and two lines for each: with two variables,
// six lines. The list is written in the order given, and ParseScripts refuses names that do not
// ascend strictly, so scripts and variables must come here sorted and without duplicates.
void AppendScripts(std::string& text, const std::vector<SavedScriptLocals>& scripts)
{
    text += SaveUnsigned(scripts.size()) + "\n";
    for (const SavedScriptLocals& script : scripts) {
        text += Quoted(script.name) + "\n" + SaveUnsigned(script.locals.size()) + "\n";
        for (const auto& [name, value] : script.locals)
            text += Quoted(name) + "\n" + Quoted(value) + "\n";
    }
}

// One overload for each float type, so that AppendShaders can treat them alike; the size of the
// array decides how many words the line gets.
std::array<float, 1> UniformComponents(float v)
{
    return {v};
}

std::array<float, 2> UniformComponents(const sf::Glsl::Vec2& v)
{
    return {v.x, v.y};
}

std::array<float, 3> UniformComponents(const sf::Glsl::Vec3& v)
{
    return {v.x, v.y, v.z};
}

std::array<float, 4> UniformComponents(const sf::Glsl::Vec4& v)
{
    return {v.x, v.y, v.z, v.w};
}

// Each entry's name line, then the value line that write makes of the value and the entry's name.
template <typename Table, typename Write>
void AppendGroup(std::string& text, const Table& table, Write write)
{
    text += SaveUnsigned(table.size()) + "\n";
    for (const auto& [name, value] : table)
        text += Quoted(name) + "\n" + write(value, name);
}

// Writes for each shader its name and then seven groups, each with its own count. No type is
// written: a group is known only by its place, so the sequence must stay that of ParseUniforms.
void AppendShaders(std::string& text, const std::vector<SavedShaderValues>& shaders)
{
    text += SaveUnsigned(shaders.size()) + "\n";
    for (const SavedShaderValues& shader : shaders) {
        const ShaderUniforms& u = shader.uniforms;
        text += Quoted(shader.name) + "\n";
        // A float or vector value: its components are one line of floats.
        const auto numbers = [&](const char* type) {
            // The type is captured by copy because this inner function outlives the call that
            // received it. The shader and the text live on through the loop, so references to them
            // do.
            return [&, type](const auto& value, const std::string& name) {
                SaveWords words;
                for (const float component : UniformComponents(value))
                    words.push_back(SaveNumber(component));
                const std::string what =
                    std::string(type) + " uniform \"" + name + "\" of shader \"" + shader.name + "\"";
                // The layout has one f per component: a vec3 gives "fff".
                return Joined(words, std::string(words.size(), 'f'), what);
            };
        };
        AppendGroup(text, u.floats, numbers("float"));
        // Whole numbers, flags and paths do without a layout, having no float to keep finite.
        AppendGroup(text, u.ints, [](int32_t v, const std::string&) { return SaveInteger(v) + "\n"; });
        AppendGroup(text, u.bools, [](bool v, const std::string&) { return SaveFlag(v) + "\n"; });
        AppendGroup(text, u.vec2s, numbers("vec2"));
        AppendGroup(text, u.vec3s, numbers("vec3"));
        AppendGroup(text, u.vec4s, numbers("vec4"));
        AppendGroup(text, u.textures, [](const std::string& path, const std::string&) { return Quoted(path) + "\n"; });
    }
}

// The numbers pass through float, the flag as 1 or 0, to fit the three-float layout.
void AppendCarried(std::string& text, const std::vector<SavedCarriedWeapon>& carried)
{
    text += SaveUnsigned(carried.size()) + "\n";
    for (std::size_t i = 0; i < carried.size(); ++i) {
        const SavedCarriedWeapon& c = carried[i];
        text += Joined({SaveNumber(static_cast<float>(c.magazine)), SaveNumber(static_cast<float>(c.ammunition)),
                        SaveNumber(c.owned ? 1.0f : 0.0f)},
                       kCarriedLayout, EntryOf("carried weapon", i, carried.size()));
    }
}

// Without a next sound number one empty line stands for the whole block and no sound is written.
// That differs from having no sounds, which gives a 0 and then the next number.
void AppendSounds(std::string& text, const SavedPresentation& p)
{
    if (!p.nextSoundId) {
        text += "\n";
        return;
    }
    text += SaveUnsigned(p.sounds.size()) + "\n" + SaveUnsigned(*p.nextSoundId) + "\n";
    for (std::size_t i = 0; i < p.sounds.size(); ++i) {
        const SavedSound& s = p.sounds[i];
        text += Joined({SaveUnsigned(s.entityId), SaveInteger(s.slot), SaveUnsigned(s.cursor), SaveNumber(s.x),
                        SaveNumber(s.y), SaveNumber(s.z), SaveNumber(s.minDistance), SaveNumber(s.rolloff),
                        SaveNumber(s.directionalAttenuation), SaveFlag(s.looping)},
                       kSoundLayout, EntryOf("sound", i, p.sounds.size()));
    }
}

// ---- reading ----

// An empty count line makes the block absent: no entries.
bool OptionalCount(SaveLines& lines, uint64_t& count, const std::string& what)
{
    // An absent block and a count of 0 come out the same here. ParseSounds needs to tell them
    // apart and so asks the lines directly.
    std::optional<uint64_t> read;
    if (!lines.OptionalCount(read, "the count of " + what))
        return false;
    count = read.value_or(0);
    return true;
}

// The fields of a line, the floats that were not finite noted; false when a field holds no number.
template <typename Entry, typename Parse>
bool ParseFields(SaveLines& lines, const std::string& line, Entry& entry, const std::string& what, Parse parse)
{
    // Notes are made only once the line has parsed, so a line about to be refused leaves none. The
    // entry may be partly filled when this returns false.
    SaveFields fields(line);
    if (!parse(fields, entry))
        return false;
    fields.NoteNotFinite(lines, what);
    return true;
}

// Each counted line through parse; a line it fails is refused as `form`.
template <typename Entry, typename Parse>
bool ParseCounted(SaveLines& lines, std::vector<Entry>& entries, const std::string& what, const std::string& form,
                  Parse parse)
{
    // The list grows by one entry for each line actually read, with nothing reserved for the
    // count, so a damaged count far too high ends at the first missing or unfit line.
    uint64_t count = 0;
    if (!OptionalCount(lines, count, what + "s"))
        return false;
    entries.clear();
    std::string line;
    for (uint64_t i = 0; i < count; ++i) {
        if (!lines.Next(line, EntryOf(what, i, count)))
            return false;
        if (!ParseFields(lines, line, entries.emplace_back(), EntryOf(what, i, count), parse))
            return lines.Refuse(what + " line of " + form, line);
    }
    return true;
}

// Reads in the order AppendPictures writes; the whole chain is judged once, by Ok() at the end.
bool ParsePicture(SaveFields& fields, SavedHudPicture& p)
{
    fields.Text(p.name).Float(p.x).Float(p.y).Float(p.layer).Float(p.scaleX).Float(p.scaleY);
    fields.Float(p.originX).Float(p.originY).Float(p.rotation).Text(p.path).Integer(p.autoscale);
    return fields.Ok();
}

bool ParseText(SaveFields& fields, SavedHudText& t)
{
    // Tells whether the text was written in the escaped form. If so, a byte 1 in it is part of the
    // text and must stay; if not, it stands for a space.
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
    // Emptied first, so that a light left from before does not survive a line that holds none.
    light.reset();
    // Fewer than eleven fields count as no light and are accepted. Eleven or more must parse: ten
    // numbers leave the light absent, while eleven fields with a word among them are refused.
    if (line.empty() || SaveFields(line).Count() < 11)
        return true;
    const auto parse = [](SaveFields& fields, SavedMapLight& read) {
        for (float& value : read.sunColour)
            fields.Float(value);
        for (float& value : read.sunDirection)
            fields.Float(value);
        for (uint8_t& value : read.ambient)
            fields.Byte(value);
        return fields.Ok();
    };
    return ParseFields(lines, line, light.emplace(), "the sun and ambient light", parse)
           || lines.Refuse("a sun and ambient light line of eleven numbers", line);
}

// Shares its field order with AppendWeaponValues; magazine to bullets are whole, the other six are
// floats.
bool ParseWeaponLine(SaveFields& fields, SavedWeaponValues& w)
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
        // Unlike ParseCounted, this accepts a short line as the end of the block. With a count of
        // 5 and a third line cut short, two entries remain, the short line is used up and the
        // other two are not looked for.
        if (line.empty() || SaveFields(line).Count() < 11)
            return true;
        if (!ParseFields(lines, line, weapons.emplace_back(), EntryOf("weapon value line", i, count), ParseWeaponLine))
            return lines.Refuse("a weapon value line of eleven numbers", line);
    }
    return true;
}

// Names and values are free texts, so a count that does not match its lines would take other lines
// for them unseen; but the game writes the scripts, and each script's variables, in ascending order
// of their names, and lines taken out of their place break that order.
bool InNameOrder(SaveLines& lines, const std::string& previous, const std::string& name, const std::string& what,
                 const std::string& line)
{
    // The comparison is strict, so a name that comes twice is refused too. It goes character by
    // character, which puts "door10" before "door9"; the writer's sorting has to agree with that.
    return previous < name
           || lines.Refuse(what + ", after \"" + EscapedForLog(previous) + "\" in the order of names that the game "
                               + "writes (a count before it may not match its lines)",
                           line);
}

// fewer: scripts fewer than the count says, to try whether the count is what is damaged.
bool ParseScripts(SaveLines& lines, std::vector<SavedScriptLocals>& scripts, uint64_t fewer = 0)
{
    // Reads the scripts with their variables, checking each name against the one before it. With
    // fewer at 0 it is the plain reader; ParseScriptsToTheEnd calls it again with 1.
    uint64_t count = 0;
    if (!OptionalCount(lines, count, "scripts"))
        return false;
    // The count is unsigned: taking 1 from 0 would wrap round to a huge number.
    if (count < fewer)
        return false;
    count -= fewer;
    scripts.clear();
    std::string name, value;
    for (uint64_t i = 0; i < count; ++i) {
        // The reference holds for this turn of the loop only, since the next emplace_back may move
        // the entries.
        SavedScriptLocals& script = scripts.emplace_back();
        uint64_t locals = 0;
        const std::string entry = "the name of " + EntryOf("script", i, count);
        if (!lines.Next(name, entry))
            return false;
        script.name = ReadSavedTextLine(name);
        if (i > 0 && !InNameOrder(lines, scripts[i - 1].name, script.name, entry, name))
            return false;
        if (!lines.Count(locals, "the count of the variables of script \"" + EscapedForLog(script.name) + "\""))
            return false;
        for (uint64_t v = 0; v < locals; ++v) {
            const std::string variable =
                EntryOf("variable", v, locals) + " of script \"" + EscapedForLog(script.name) + "\"";
            if (!lines.Next(name, "the name of " + variable))
                return false;
            // The line as read is kept in name for the refusal, while the order is checked on the
            // text it stands for.
            const std::string read = Unquoted(name);
            // The new variable is appended only after its value is read, so back() is still the
            // one before it.
            if (v > 0 && !InNameOrder(lines, script.locals.back().first, read, "the name of " + variable, name))
                return false;
            if (!lines.Next(value, "the value of " + variable))
                return false;
            script.locals.emplace_back(read, Unquoted(value));
        }
    }
    return true;
}

// A group's entries: a name line, then a value line that read accepts.
template <typename Value, typename Read>
bool ParseGroup(SaveLines& lines, std::map<std::string, Value>& group, const std::string& what, Read read)
{
    // The count is required here, not optional: once a shader is named, all its groups are
    // written, the empty ones with a 0.
    uint64_t count = 0;
    if (!lines.Count(count, "the count of the " + what))
        return false;
    std::string name, line;
    for (uint64_t i = 0; i < count; ++i) {
        if (!NextTextLine(lines, name, "the name of " + EntryOf(what, i, count))
            || !lines.Next(line, "the value of " + EntryOf(what, i, count)))
            return false;
        // The entry is made in the map before its value is read, and read fills it in place. A
        // name that comes twice keeps the later value, as these names are not checked for order.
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
    // A line with too few words is treated like one with bad numbers: "1 2" for a vec3 gives 1, 2
    // and 0. Words past the last component are ignored.
    const std::vector<std::string> words = SplitSavedLine(line);
    bool zeroed = false;
    for (std::size_t i = 0; i < N; ++i) {
        bool finite = true;
        const std::optional<float> value = i < words.size() ? ReadSaveFloat(words[i], &finite) : std::nullopt;
        zeroed = zeroed || !value || !finite;
        components[i] = value.value_or(0.0f);
    }
    // One note for each uniform, however many of its components were replaced.
    if (zeroed)
        notes.push_back(NotFiniteRead(what, line));
}

// Reads the seven groups in the writer's order; the chain of && stops at the first group that is
// refused. Unfit floats and vectors only leave a note, whereas an int or bool that holds no number
// refuses the file.
bool ParseUniforms(SaveLines& lines, const std::string& shader, ShaderUniforms& u, std::vector<std::string>& notes)
{
    const std::string of = " uniforms of shader \"" + EscapedForLog(shader) + "\"";
    const auto uniform = [&](const char* type, const std::string& name) {
        return std::string(type) + " uniform \"" + EscapedForLog(name) + "\" of shader \"" + EscapedForLog(shader)
               + "\"";
    };
    const auto numbers = [&](const char* type) {
        return [&, type](const std::string& line, auto& v, const std::string& name) {
            // The number of components follows from the type's size: a vec3 of 12 bytes gives 3.
            // The copy below needs the type to be nothing but floats in the order of
            // UniformComponents.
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
                             // Any whole number but 1 reads as false; only a field that is no
                             // number fails.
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
    // Cleared here because ParseUniforms only adds to the notes, and one list serves all shaders
    // of the file.
    p.uniformNotes.clear();
    if (!NextTextLine(lines, p.shaderName, "the lighting shader's name"))
        return false;
    // AppendPresentation writes no records after an empty name, so the next line already belongs
    // to the carried weapons.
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

bool ParseCarried(SaveFields& fields, SavedCarriedWeapon& c)
{
    float magazine = 0.0f, ammunition = 0.0f, owned = 0.0f;
    const bool ok = fields.Float(magazine).Float(ammunition).Float(owned).Ok();
    // 2147483520 is the largest float below 2147483648, which an int32_t cannot hold, and
    // converting a float out of range is undefined. A saved 3000000000 becomes 2147483520; a
    // fraction is cut off, 7.9 giving 7.
    c.magazine = static_cast<int32_t>(std::clamp(magazine, -2147483648.0f, 2147483520.0f));
    c.ammunition = static_cast<int32_t>(std::clamp(ammunition, -2147483648.0f, 2147483520.0f));
    c.owned = owned == 1.0f;
    return ok;
}

bool ParseSound(SaveFields& fields, SavedSound& s)
{
    // The flag is read as a whole number, and only 1 makes the sound loop.
    int32_t looping = 0;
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
    if (!lines.OptionalCount(count, "the count of sounds"))
        return false;
    // The next sound number stays empty, which marks the block as absent rather than as one with
    // no sounds.
    if (!count)
        return true;
    std::string line;
    if (!lines.Next(line, "the next sound number"))
        return false;
    // Must be there even when the count is 0, as AppendSounds writes both lines together.
    p.nextSoundId = ReadSaveUnsigned(line);
    if (!p.nextSoundId)
        return lines.Refuse("the next sound number", line);
    for (uint64_t i = 0; i < *count; ++i) {
        if (!lines.Next(line, EntryOf("sound", i, *count)))
            return false;
        if (!ParseFields(lines, line, p.sounds.emplace_back(), EntryOf("sound", i, *count), ParseSound))
            return lines.Refuse("a sound line of ten numbers", line);
    }
    return true;
}

// Reads from the shader's name to the end of the file. The end test matters: without it a count
// that is too low would leave lines over and still pass as a good file.
bool ParseAfterScripts(SaveLines& lines, SavedPresentation& p)
{
    return ParseShaders(lines, p) && ParseCounted(lines, p.carried, "carried weapon", "three numbers", ParseCarried)
           && ParseSounds(lines, p) && lines.End("the end of the file after the sounds");
}

// Script names and variables are free texts: a count of scripts one too high takes the lines after
// the scripts for one more, and the file fails only further on. When it reads whole with one script
// fewer, the refusal names the count; a variable count one too high among the scripts reads so too.
bool ParseScriptsToTheEnd(SaveLines& lines, SavedPresentation& p)
{
    // A copy taken before the scripts' count is the way back to it, as reading moves the lines on.
    const SaveLines atCount = lines;
    if (ParseScripts(lines, p.scripts) && ParseAfterScripts(lines, p))
        return true;
    SaveLines fewer = atCount;
    // The second attempt works on copies, so that neither its entries nor its refusal replace
    // those of the first. If it fails too, the first refusal is the one reported.
    SavedPresentation trial = p;
    if (!ParseScripts(fewer, trial.scripts, 1) || !ParseAfterScripts(fewer, trial))
        return false;
    // Goes back and reads the count line once more, so that the refusal points at it. With a count
    // of 4 before three scripts, the first attempt takes the shader's name for a fourth; the
    // second reads to the end, and the message speaks of 3. The result is still false: only the
    // message gets better, the file is not accepted.
    lines = atCount;
    std::string count;
    lines.Next(count, "the count of scripts");
    return lines.Refuse("the count of the " + std::to_string(trial.scripts.size())
                            + " scripts that follow it (or a count of their variables is one too high)",
                        count);
}

}  // namespace

// The order of these calls is the file format, and ParsePresentation and the functions it calls
// follow it step by step.
void AppendPresentation(std::string& text, const SavedPresentation& p)
{
    AppendPictures(text, p.hudImages, "HUD image");
    AppendPictures(text, p.hudMasks, "HUD mask");
    AppendTexts(text, p.hudTexts);
    AppendMapLight(text, p.mapLight);
    AppendWeaponValues(text, p.weaponValues);
    AppendScripts(text, p.scripts);
    text += Quoted(p.shaderName) + "\n";
    // With no shader name not even a count of records is written; ParseShaders returns at the
    // empty name accordingly.
    if (!p.shaderName.empty())
        AppendShaders(text, p.shaders);
    AppendCarried(text, p.carried);
    AppendSounds(text, p);
}

// The && chain reads block by block and ends at the first refusal, leaving p with the blocks read
// until then. The last call takes everything from the scripts on, because a wrong count of scripts
// shows only when the rest of the file is read as well.
bool ParsePresentation(SaveLines& lines, SavedPresentation& p)
{
    return ParseCounted(lines, p.hudImages, "HUD image", "eleven fields", ParsePicture)
           && ParseCounted(lines, p.hudMasks, "HUD mask", "eleven fields", ParsePicture)
           && ParseCounted(lines, p.hudTexts, "HUD text", "nine fields", ParseText) && ParseMapLight(lines, p.mapLight)
           && ParseWeaponValues(lines, p.weaponValues) && ParseScriptsToTheEnd(lines, p);
}
