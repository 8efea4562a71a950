/*
 * Describes the blocks of Enemies.dat as a constant table and leaves the reading to
 * ReadNumberedFile. Each row of the field table ties a line, or one word of a line, to the
 * function that stores it in a member of EnemyInfo. The description also carries two hooks: one
 * sizes the texture lists of an entry, the other binds its state handlers and logs mistakes in its
 * states.
 */
#include "definitions/enemies/enemy_reader.h"

#include "definitions/common/numbered_blocks.h"
#include "definitions/enemies/enemy_state_checks.h"
#include "definitions/enemies/enemy_handlers.h"
#include "definitions/records/entity_info.h"

namespace {

// Length given to both frame lists, so indexes 0 to 12 are valid in either.
constexpr std::size_t kFrameSlots = 13;

// Lines 11 to 13 may be cut off by the end of the file; line 13's words after the first are
// optional.
constexpr BlockField<EnemyInfo> kEnemyFields[] = {
    {2, kWholeLine, StoreInt<&EnemyInfo::health>},          {3, kWholeLine, StoreInt<&EnemyInfo::damage>},
    {4, kWholeLine, StoreFloat<&EnemyInfo::speed>},         {5, kWholeLine, StoreFloat<&EnemyInfo::attackDelay>},
    {6, kWholeLine, StoreFlag<&EnemyInfo::ranged>},         {7, kWholeLine, StoreFlag<&EnemyInfo::projectileAttack>},
    {8, kWholeLine, StoreFloat<&EnemyInfo::scale>},         {9, kWholeLine, StoreInt<&EnemyInfo::dropType>},
    {10, kWholeLine, StoreInt<&EnemyInfo::dropIndex>},      {11, kWholeLine, StoreFlag<&EnemyInfo::removeAtDeath>},
    {12, kWholeLine, StoreIntAsFloat<&EnemyInfo::radius>},  {13, 0, StoreInt<&EnemyInfo::explosion>},
    {13, 1, StoreIntAsFloat<&EnemyInfo::projectileSpeed>},  {13, 2, StoreFlag<&EnemyInfo::spareFlag>},
    {13, 3, StoreIntAsFloat<&EnemyInfo::projectileSpread>}, {13, 4, StoreFloat<&EnemyInfo::knockback>},
    {13, 5, StoreFloat<&EnemyInfo::launchHeight>},
};

void AddFrameSlots(EnemyInfo& info)
{
    info.frameTextures.resize(kFrameSlots);
    info.secondFrameTextures.resize(kFrameSlots);
}

// The two checks take the entity as const and go by opcodes and state names, so they do not depend
// on the handlers bound before them.
void BindAndCheckStates(EntityInfo& info)
{
    BindEnemyStateHandlers(info);
    LogAttackWithoutReady(info);
    LogMissingEnemyStates(info);
}

// The line counts go with kEnemyFields: 13 is the highest line there and 10 the last one before
// those that may be cut off.
constexpr NumberedFile<EnemyInfo> kEnemies = {
    .fileName = "Enemies.dat",
    .title = "[Loading enemies]\n",
    .format = {.kind = "Enemy",
               .blockLines = 13,
               .lastRequiredLine = 10,
               .isHeader = IsNumberedHeader,
               .fields = kEnemyFields,
               .complete = AddFrameSlots},
    .headers = {.noun = "enemy",
                .nameEndCut = "\r",
                .logsGaps = true,
                .unnumberedTakesNextPosition = false,
                .announcesFirst = false},
    .bindHandlers = BindAndCheckStates,
};

}  // namespace

void ReadEnemyInfos(DefinitionList<EnemyInfo>& enemies)
{
    ReadNumberedFile(kEnemies, enemies);
}
