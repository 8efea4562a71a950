/*
 * Keeps an owner's list of controllers as raw pointers that it owns: adding takes a controller
 * over, removing or clearing deletes it. Both removals take the pointer out of the list before the
 * delete, so a destructor that looks at its owner does not find itself there.
 */
#include "entities/entity_controller.h"

#include <algorithm>
#include <utility>

EntityController::EntityController(std::string name) : name(std::move(name)) {}

Controllable::~Controllable()
{
    // Not the virtual ClearControllers: while this destructor runs, an override in a deriving
    // class can no longer be reached.
    ClearOwned();
}

void Controllable::ClearOwned()
{
    // Taken out of the list first, so a controller's destructor that looks at its owner never
    // meets itself or an already deleted neighbour.
    std::vector<EntityController*> owned;
    owned.swap(controllers);
    for (EntityController* controller : owned)
        delete controller;
}

void Controllable::ClearControllers()
{
    ClearOwned();
}

void Controllable::RemoveController(const std::string& name)
{
    const auto found = std::find_if(controllers.begin(), controllers.end(),
                                    [&](const EntityController* c) { return c && c->name == name; });
    if (found == controllers.end())
        return;
    // Copied out first, since the erase makes the iterator useless.
    EntityController* controller = *found;
    controllers.erase(found);
    delete controller;
}

void Controllable::RemoveController(EntityController* controller)
{
    const auto found = std::find(controllers.begin(), controllers.end(), controller);
    if (found == controllers.end())
        return;
    controllers.erase(found);
    delete controller;
}

EntityController* Controllable::AddController(EntityController* controller)
{
    if (!controller)
        return nullptr;
    controller->owner = this;
    // The same controller must not be added twice, or it would be deleted twice.
    controllers.push_back(controller);
    return controller;
}

EntityController* Controllable::GetController(const std::string& name) const
{
    for (EntityController* controller : controllers)
        if (controller && controller->name == name)
            return controller;
    return nullptr;
}
