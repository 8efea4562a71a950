// Fuzzes a weapon's frames and frame actions: the input is "States/Fuzz.states", read and given to
// a weapon holding ammunition, which then asks for attacks and reloads through 200 updates of
// changing length, with "drawparticles" off. No level runs, so the actions meet no player or world.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings/settings.h"
#include "core/text/log.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"
#include "entities/weapon/weapon.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterScratchFolder("weapon");
    WriteScratchFile("Data/States/Fuzz.states", std::string_view(reinterpret_cast<const char*>(data), size));
    ClearLog();  // the log would otherwise grow for the whole run
    static Settings settings("Config.ini");
    settings.drawparticles = false;
    gSettings = &settings;

    EntityInfo info;
    info.name = "Fuzz";
    LoadStates(&info);
    Weapon weapon;
    weapon.SetStates(info.states);
    weapon.SetState("IDLE", false, false);
    weapon.ammo = 20;
    weapon.maxAmmo = 100;
    weapon.magazine = 8;
    weapon.magazineSize = 8;
    for (int i = 0; i < 200; ++i) {
        weapon.TryAttack(i % 7 == 3);
        weapon.Update(0.004f * static_cast<float>(i % 13));
    }
    gSettings = nullptr;
    return 0;
}
