/*
 * Reports an enemy that throws projectiles but has no projectile texture, saying whether the file
 * is missing or unreadable. An empty texture is taken as a failed load, so the call belongs after
 * the loading.
 */
#include "entities/factory/missing_projectile_picture.h"

#include <string>

#include "core/pack/data_pack.h"
#include "core/pack/file_exists.h"
#include "core/text/log.h"
#include "definitions/common/content_problems.h"
#include "definitions/records/entity_info.h"

void LogMissingProjectilePicture(const EnemyInfo& info)
{
    if (!info.ranged || !info.projectileAttack || info.projectileTexture)
        return;
    // An enemy named "Bat" needs "Sprites/Enemies/BatProjectile.png".
    const std::string picture = "Sprites/Enemies/" + info.name + "Projectile.png";
    const bool there = FileExists(DataFolder + picture, FileLookup::DataSource, ExistsMode::Refresh);
    const std::string problem = "enemy \"" + EscapedForLog(info.name) + "\" throws projectiles, but the picture \""
                                + EscapedForLog(picture) + "\" "
                                + (there ? "is not a picture the game can read" : "is missing")
                                + "; its attacks throw nothing";
    ContentProblems problems("Enemies.dat");
    // Without a positive line number the message can name only the file.
    if (info.line > 0) {
        problems.AtLine(info.line);
        problems.AtThisLine(problem);
    } else {
        problems.InFile(problem);
    }
}
