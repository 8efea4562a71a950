/*
 * Defines the one shared call record, which starts out empty.
 */
#include "entities/entity_call_log.h"

std::vector<EntityCall> EntityCallLog;
