/*
 * Holds one handler table for enemies and one for decorations, and copies matching handlers into a
 * definition's states.
 */
#include "definitions/states/state_handler_table.h"

#include "definitions/records/entity_info.h"

StateHandlerTable& EnemyStateHandlers()
{
    // Built on the first call, so code running at start-up can register whatever the
    // initialisation order.
    static StateHandlerTable table;
    return table;
}

StateHandlerTable& DecorationStateHandlers()
{
    static StateHandlerTable table;
    return table;
}

void BindStateHandlers(EntityInfo& info, const StateHandlerTable& table)
{
    for (auto& [name, state] : info.states) {
        const auto found = table.find(name);
        if (found != table.end())
            state.handler = found->second;
    }
}
