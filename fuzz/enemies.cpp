// Fuzzes the "Enemies.dat" reader: the input up to its first zero byte is "Enemies.dat", the
// rest "States/A.states", read for every enemy named "A".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/log.h"
#include "definitions/enemies/enemy_reader.h"
#include "definitions/records/definition_list.h"
#include "definitions/records/entity_info.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterScratchFolder("enemies");
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    WriteScratchFile("Data/Enemies.dat", input.substr(0, split));
    WriteScratchFile("Data/States/A.states",
                     split == std::string_view::npos ? std::string_view() : input.substr(split + 1));
    ClearLog();

    DefinitionList<EnemyInfo> enemies;
    ReadEnemyInfos(enemies);
    enemies.clear();
    return 0;
}
