/*
 * Writes projectiles, doors and lights as three blocks of text, each a count line followed by one
 * line per entry, and reads them back in the same order. Each entry's Append function has a Parse
 * twin that must take the same fields in the same sequence, and the layout string for that line
 * must agree with both. The door and light blocks may be absent, which is kept apart from a block
 * of zero entries. Reading stops at the first damaged line, with the refusal left in the SaveLines
 * object and the entries read so far still in the result.
 */
#include "frontend/save/saved_world_objects.h"

#include "frontend/save/save_fields.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"
#include "frontend/save/save_words.h"

namespace {

// The forms of each line's words (save_numbers.h), so that the writer keeps every float finite.
constexpr std::string_view kProjectileLayout = "iffffffiiffffiiu";
// One letter per word in writing order: five f from openTimer to openDistance, three i for key,
// open and stayOpen, six f for the two vectors, fourteen in all. A field added to AppendDoor needs
// its letter at the same place here.
constexpr std::string_view kDoorLayout = "fffffiiiffffff";
// The i is the scripted flag; the twelve f are two ranges, one constant word and three vectors.
constexpr std::string_view kLightLayout = "iffffffffffff";

// The caller picks the float notation through form: projectiles pass SaveStreamFloat, doors and
// lights SaveNumber.
void AppendVector(SaveWords& words, const sf::Vector3f& v, std::string (*form)(float))
{
    words.insert(words.end(), {form(v.x), form(v.y), form(v.z)});
}

SaveFields& Vector(SaveFields& fields, sf::Vector3f& v)
{
    return fields.Float(v.x).Float(v.y).Float(v.z);
}

void AppendProjectile(std::string& text, const SavedProjectile& p, const std::string& what)
{
    SaveWords words{SaveInteger(p.shooterMapCode)};
    AppendVector(words, p.position, SaveStreamFloat);
    AppendVector(words, p.direction, SaveStreamFloat);
    words.insert(words.end(),
                 {SaveInteger(p.damage), SaveInteger(p.spread), SaveStreamFloat(p.speed), SaveStreamFloat(p.explosion),
                  SaveStreamFloat(p.impact), SaveStreamFloat(p.lifetime), SaveInteger(p.weaponIndex),
                  SaveInteger(p.shooterDefinition), SaveUnsigned(p.shooterId)});
    text += JoinSaveWords(words, kProjectileLayout, what) + "\n";
}

void AppendDoor(std::string& text, const SavedDoor& d, const std::string& what)
{
    SaveWords words{SaveNumber(d.openTimer),   SaveNumber(d.angle),        SaveNumber(d.baseYaw),
                    SaveNumber(d.targetAngle), SaveNumber(d.openDistance), SaveNumber(static_cast<float>(d.key)),
                    SaveFlag(d.open),          SaveFlag(d.stayOpen)};
    AppendVector(words, d.position, SaveNumber);
    AppendVector(words, d.closedPosition, SaveNumber);
    text += JoinSaveWords(words, kDoorLayout, what) + "\n";
}

void AppendLight(std::string& text, const SavedLight& l, const std::string& what)
{
    // The fourth word is a constant that stands for no member. ParseLight reads and drops it, so
    // it has to stay for the nine vector numbers after it to land in the right fields.
    SaveWords words{SaveFlag(l.scripted), SaveNumber(l.storedRange), SaveNumber(l.range), "1"};
    AppendVector(words, l.colour, SaveNumber);
    AppendVector(words, l.position, SaveNumber);
    AppendVector(words, l.offset, SaveNumber);
    text += JoinSaveWords(words, kLightLayout, what) + "\n";
}

template <typename Entry, typename Append>
void AppendEntries(std::string& text, const std::vector<Entry>& entries, const std::string& what, Append append)
{
    // An empty list still writes its count, 0, which is how the reader tells it from an absent
    // block.
    text += SaveUnsigned(entries.size()) + "\n";
    for (std::size_t i = 0; i < entries.size(); ++i)
        append(text, entries[i], EntryOf(what, i, entries.size()));
}

// An absent block stays absent: its count line is empty.
template <typename Entry, typename Append>
void AppendOptional(std::string& text, const std::optional<std::vector<Entry>>& entries, const std::string& what,
                    Append append)
{
    if (!entries) {
        text += "\n";
        return;
    }
    AppendEntries(text, *entries, what, append);
}

bool ParseProjectile(SaveFields& fields, SavedProjectile& p)
{
    fields.Integer(p.shooterMapCode);
    Vector(fields, p.position);
    Vector(fields, p.direction);
    fields.Integer(p.damage).Integer(p.spread).Float(p.speed).Float(p.explosion).Float(p.impact).Float(p.lifetime);
    fields.Integer(p.weaponIndex).Integer(p.shooterDefinition).Unsigned(p.shooterId);
    return fields.Ok();
}

bool ParseDoor(SaveFields& fields, SavedDoor& d)
{
    fields.Float(d.openTimer).Float(d.angle).Float(d.baseYaw).Float(d.targetAngle).Float(d.openDistance);
    fields.Integer(d.key).Flag(d.open).Flag(d.stayOpen);
    Vector(fields, d.position);
    Vector(fields, d.closedPosition);
    return fields.Ok();
}

bool ParseLight(SaveFields& fields, SavedLight& l)
{
    float unused = 0.0f;
    fields.Flag(l.scripted).Float(l.storedRange).Float(l.range).Float(unused);
    Vector(fields, l.colour);
    Vector(fields, l.position);
    Vector(fields, l.offset);
    return fields.Ok();
}

// The count only bounds the loop; entries grow line by line and no memory is set aside from the
// number in the file. A refused line leaves its partly filled entry at the back, so after false
// the list must not be used.
template <typename Entry, typename Parse>
bool ParseEntries(SaveLines& lines, uint64_t count, std::vector<Entry>& entries, const std::string& what,
                  const std::string& form, Parse parse)
{
    entries.clear();
    std::string line;
    for (uint64_t i = 0; i < count; ++i) {
        if (!lines.Next(line, EntryOf(what, i, count)))
            return false;
        SaveFields fields(line);
        if (!parse(fields, entries.emplace_back()))
            return lines.Refuse(what + " line of " + form, line);
        // Numbers that are not finite do not refuse the line; they are noted once the whole line
        // has parsed.
        fields.NoteNotFinite(lines, EntryOf(what, i, count));
    }
    return true;
}

template <typename Entry, typename Parse>
bool ParseOptional(SaveLines& lines, std::optional<std::vector<Entry>>& entries, const std::string& what,
                   const std::string& form, Parse parse)
{
    std::optional<uint64_t> count;
    if (!lines.OptionalCount(count, "the count of " + what + "s"))
        return false;
    if (!count) {
        entries.reset();
        return true;
    }
    // emplace makes a present but empty list first, so a count of 0 gives no entries and still
    // differs from an absent block.
    return ParseEntries(lines, *count, entries.emplace(), what, form, parse);
}

}  // namespace

void AppendWorldObjects(std::string& text, const SavedWorldObjects& objects)
{
    AppendEntries(text, objects.projectiles, "projectile", AppendProjectile);
    AppendOptional(text, objects.doors, "door", AppendDoor);
    AppendOptional(text, objects.lights, "light", AppendLight);
}

bool ParseWorldObjects(SaveLines& lines, SavedWorldObjects& objects)
{
    uint64_t count = 0;
    if (!lines.Count(count, "the count of projectiles"))
        return false;
    // The chain keeps the file's order and stops at the first failure, since a block can be found
    // only where the one before it ended.
    return ParseEntries(lines, count, objects.projectiles, "projectile", "sixteen numbers", ParseProjectile)
           && ParseOptional(lines, objects.doors, "door", "fourteen numbers", ParseDoor)
           && ParseOptional(lines, objects.lights, "light", "thirteen numbers", ParseLight);
}
