#include "definitions/decorations/decoration_handlers.h"

#include <map>
#include <string>

#include "definitions/records/entity_info.h"
#include "entities/enemy/enemy_state_handlers_stub.h"

void BindDecorationStateHandlers(EntityInfo& info)
{
    static const std::map<std::string, EnemyStateHandler> kHandlers = {
        {"IDLE", EnemyEmptyHandler},
        {"DEATH", EnemyDeathHandler},
        {"DEAD", EnemyDeadHandler},
    };
    for (auto& [name, state] : info.states) {
        const auto found = kHandlers.find(name);
        if (found != kHandlers.end())
            state.handler = found->second;
    }
}
