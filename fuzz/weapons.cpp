// Fuzzes the "Weapons.dat" reader and its new-game re-read: the input up to its first zero byte is
// "Weapons.dat", the rest "States/A.states", read for every weapon named "A". No picture exists in
// the scratch folder, so no texture reaches the driver.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/log.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "definitions/records/game_info.h"
#include "definitions/weapons/weapon_reader.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterScratchFolder("weapons");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    WriteScratchFile("Data/Weapons.dat", input.substr(0, split));
    WriteScratchFile("Data/States/A.states", split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    ClearLog();

    std::vector<WeaponInfo*> weapons;
    GameInfo game;
    LoadWeaponInfos(weapons, game);
    ReloadWeaponInfos(weapons);
    DeleteDefinitions(weapons);
    return 0;
}
