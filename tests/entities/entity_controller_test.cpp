/*
 * Checks the rules by which a Controllable owns its controllers: the lookup by name, the deletion
 * on removal, and the deletion of whatever is left when the list is cleared or the owner is
 * destroyed. The tests create controllers with new and hand them over through AddController, after
 * which the owner deletes them. Where deletion matters, a tracing subclass reports it to a list
 * kept by the test.
 */
#include "entities/entity_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes its name into a shared list when deleted, so tests see each deletion and its order.
class TracedController : public EntityController {
public:
    TracedController(const std::string& name, std::vector<std::string>& deleted)
        : EntityController(name), deleted(deleted)
    {
    }
    // The base part is destroyed after this body, so name can still be read here.
    ~TracedController() override { deleted.push_back(name); }

    // Held by reference, so the list has to outlive the controller; the tests declare it ahead of
    // the owner that deletes the controllers.
    std::vector<std::string>& deleted;
};

std::vector<std::string> Names(const Controllable& owner)
{
    std::vector<std::string> names;
    for (const EntityController* c : owner.controllers)
        names.push_back(c->name);
    return names;
}

TEST(EntityController, NewControllerIsEnabledWithoutOwnerUntilAttached)
{
    Controllable owner;
    auto* controller = new EntityController("ENEMYAI");
    EXPECT_TRUE(controller->enabled);
    EXPECT_FALSE(controller->started);
    EXPECT_EQ(controller->owner, nullptr);
    EXPECT_EQ(owner.AddController(controller), controller);
    EXPECT_EQ(controller->owner, &owner);
}

TEST(EntityController, LookupIsExactAndTheEarlierOfTwoNamesWins)
{
    struct Case {
        std::vector<std::string> attached;
        std::string asked;
        int expectedIndex;  // -1: none
    };
    const Case cases[] = {
        {{"ENEMYMOVEMENT", "ENEMYAI"}, "ENEMYAI", 1},
        {{"ENEMYMOVEMENT", "ENEMYAI"}, "enemyai", -1},
        {{"ENEMYMOVEMENT", "ENEMYAI"}, "ENEMY", -1},
        {{"SHADOW", "SHADOW"}, "SHADOW", 0},
        {{}, "ENEMYAI", -1},
    };
    for (const Case& c : cases) {
        Controllable owner;
        for (const std::string& name : c.attached)
            owner.AddController(new EntityController(name));
        // Comparing addresses tells two controllers of one name apart: for SHADOW, SHADOW the
        // entry at index 0 must come back, not the one at index 1.
        EntityController* expected = c.expectedIndex < 0 ? nullptr : owner.controllers[c.expectedIndex];
        EXPECT_EQ(owner.GetController(c.asked), expected) << c.asked;
    }
}

TEST(EntityController, RemovalDeletesOnlyTheFirstMatchAndKeepsTheOrder)
{
    struct Case {
        std::vector<std::string> attached;
        std::string removed;
        std::vector<std::string> left;
        std::vector<std::string> deleted;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, "B", {"A", "C"}, {"B"}},
        {{"A", "B", "A"}, "A", {"B", "A"}, {"A"}},
        {{"A", "B"}, "b", {"A", "B"}, {}},
        {{}, "A", {}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> deleted;
        Controllable owner;
        for (const std::string& name : c.attached)
            owner.AddController(new TracedController(name, deleted));
        // Fetched before the removal, because afterwards two entries remain and index 2 is gone.
        EntityController* later = c.attached.size() == 3 ? owner.controllers[2] : nullptr;
        owner.RemoveController(c.removed);
        EXPECT_EQ(Names(owner), c.left) << c.removed;
        EXPECT_EQ(deleted, c.deleted) << c.removed;
        if (later) {
            EXPECT_EQ(owner.controllers.back(), later) << "the later entry keeps its place";
        }
    }
}

TEST(EntityController, EveryControllerIsDeletedExactlyOnce)
{
    std::vector<std::string> deleted;
    {
        Controllable owner;
        EntityController* a = owner.AddController(new TracedController("A", deleted));
        owner.AddController(new TracedController("B", deleted));
        owner.AddController(new TracedController("C", deleted));

        owner.RemoveController(a);
        // The pointer dangles by now, so the call may compare it with the attached entries but
        // must not read through it.
        owner.RemoveController(a);  // no longer attached: nothing
        // The cast names the pointer overload, since RemoveController also accepts a name.
        owner.RemoveController(static_cast<EntityController*>(nullptr));
        EXPECT_EQ(deleted, (std::vector<std::string>{"A"}));

        owner.ClearControllers();
        EXPECT_EQ(deleted, (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_TRUE(owner.controllers.empty());
        EXPECT_EQ(owner.GetController("B"), nullptr);
        // Clearing an empty list must delete nothing again; a second deletion would show in the
        // final comparison.
        owner.ClearControllers();

        owner.AddController(new TracedController("D", deleted));
    }
    // What was still attached goes with the owner.
    EXPECT_EQ(deleted, (std::vector<std::string>{"A", "B", "C", "D"}));
}

}  // namespace
