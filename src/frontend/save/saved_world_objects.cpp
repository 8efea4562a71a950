#include "frontend/save/saved_world_objects.h"

#include "frontend/save/save_fields.h"
#include "frontend/save/save_lines.h"
#include "frontend/save/save_numbers.h"

namespace {

std::string StreamFloats(const sf::Vector3f& v)
{
    return SaveStreamFloat(v.x) + " " + SaveStreamFloat(v.y) + " " + SaveStreamFloat(v.z);
}

std::string Numbers(const sf::Vector3f& v)
{
    return SaveNumber(v.x) + " " + SaveNumber(v.y) + " " + SaveNumber(v.z);
}

SaveFields& Vector(SaveFields& fields, sf::Vector3f& v)
{
    return fields.Float(v.x).Float(v.y).Float(v.z);
}

void AppendProjectile(std::string& text, const SavedProjectile& p)
{
    text += SaveInteger(p.shooterMapCode) + " " + StreamFloats(p.position) + " " + StreamFloats(p.direction) + " "
            + SaveInteger(p.damage) + " " + SaveInteger(p.spread) + " " + SaveStreamFloat(p.speed) + " "
            + SaveStreamFloat(p.explosion) + " " + SaveStreamFloat(p.impact) + " " + SaveStreamFloat(p.lifetime) + " "
            + SaveInteger(p.weaponIndex) + " " + SaveInteger(p.shooterDefinition) + " " + SaveUnsigned(p.shooterId)
            + "\n";
}

void AppendDoor(std::string& text, const SavedDoor& d)
{
    text += SaveNumber(d.openTimer) + " " + SaveNumber(d.angle) + " " + SaveNumber(d.baseYaw) + " "
            + SaveNumber(d.targetAngle) + " " + SaveNumber(d.openDistance) + " " + SaveNumber(static_cast<float>(d.key))
            + " " + SaveFlag(d.open) + " " + SaveFlag(d.stayOpen) + " " + Numbers(d.position) + " "
            + Numbers(d.closedPosition) + "\n";
}

void AppendLight(std::string& text, const SavedLight& l)
{
    text += SaveFlag(l.scripted) + " " + SaveNumber(l.storedRange) + " " + SaveNumber(l.range) + " 1 "
            + Numbers(l.colour) + " " + Numbers(l.position) + " " + Numbers(l.offset) + "\n";
}

// An absent block stays absent: its count line is empty.
template <typename Entry, typename Append>
void AppendOptional(std::string& text, const std::optional<std::vector<Entry>>& entries, Append append)
{
    if (!entries) {
        text += "\n";
        return;
    }
    text += SaveUnsigned(entries->size()) + "\n";
    for (const Entry& entry : *entries)
        append(text, entry);
}

bool ParseProjectile(SaveFields fields, SavedProjectile& p)
{
    fields.Integer(p.shooterMapCode);
    Vector(fields, p.position);
    Vector(fields, p.direction);
    fields.Integer(p.damage).Integer(p.spread).Float(p.speed).Float(p.explosion).Float(p.impact).Float(p.lifetime);
    fields.Integer(p.weaponIndex).Integer(p.shooterDefinition).Unsigned(p.shooterId);
    return fields.Ok();
}

bool ParseDoor(SaveFields fields, SavedDoor& d)
{
    fields.Float(d.openTimer).Float(d.angle).Float(d.baseYaw).Float(d.targetAngle).Float(d.openDistance);
    fields.Integer(d.key).Flag(d.open).Flag(d.stayOpen);
    Vector(fields, d.position);
    Vector(fields, d.closedPosition);
    return fields.Ok();
}

bool ParseLight(SaveFields fields, SavedLight& l)
{
    float unused = 0.0f;
    fields.Flag(l.scripted).Float(l.storedRange).Float(l.range).Float(unused);
    Vector(fields, l.colour);
    Vector(fields, l.position);
    Vector(fields, l.offset);
    return fields.Ok();
}

template <typename Entry, typename Parse>
bool ParseEntries(SaveLines& lines, uint64_t count, std::vector<Entry>& entries, const std::string& what,
                  const std::string& form, Parse parse)
{
    entries.clear();
    std::string line;
    for (uint64_t i = 0; i < count; ++i) {
        if (!lines.Next(line, EntryOf(what, i, count)))
            return false;
        if (!parse(SaveFields(line), entries.emplace_back()))
            return lines.Refuse(what + " line of " + form, line);
    }
    return true;
}

template <typename Entry, typename Parse>
bool ParseOptional(SaveLines& lines, std::optional<std::vector<Entry>>& entries, const std::string& what,
                   const std::string& form, Parse parse)
{
    std::optional<uint64_t> count;
    if (!ReadOptionalCount(lines, count, "the count of " + what + "s"))
        return false;
    if (!count) {
        entries.reset();
        return true;
    }
    return ParseEntries(lines, *count, entries.emplace(), what, form, parse);
}

}  // namespace

void AppendWorldObjects(std::string& text, const SavedWorldObjects& objects)
{
    text += SaveUnsigned(objects.projectiles.size()) + "\n";
    for (const SavedProjectile& projectile : objects.projectiles)
        AppendProjectile(text, projectile);
    AppendOptional(text, objects.doors, AppendDoor);
    AppendOptional(text, objects.lights, AppendLight);
}

bool ParseWorldObjects(SaveLines& lines, SavedWorldObjects& objects)
{
    uint64_t count = 0;
    if (!lines.Count(count, "the count of projectiles"))
        return false;
    return ParseEntries(lines, count, objects.projectiles, "projectile", "sixteen numbers", ParseProjectile)
           && ParseOptional(lines, objects.doors, "door", "fourteen numbers", ParseDoor)
           && ParseOptional(lines, objects.lights, "light", "thirteen numbers", ParseLight);
}
