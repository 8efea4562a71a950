/*
 * Hands the decoration handler table to the binder shared with enemies.
 */
#include "definitions/decorations/decoration_handlers.h"

#include "definitions/states/state_handler_table.h"

void BindDecorationStateHandlers(EntityInfo& info)
{
    BindStateHandlers(info, DecorationStateHandlers());
}
