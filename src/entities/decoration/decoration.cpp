/*
 * Builds a level object on the enemy's base by swapping the inherited states and controllers for a
 * smaller set. Each state gets its handler through states.back() right after it is added, so those
 * pairs must stay together.
 */
#include "entities/decoration/decoration.h"

#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_drawing_controllers.h"
#include "entities/enemy/enemy_state_handlers.h"
#include "media/models/model.h"

Decoration::Decoration(const sf::Texture* texture, float size) : Enemy(texture, size)
{
    // Dropping the enemy's states leaves no current state pointing into them.
    ReplaceStates({});
    AddStateRange(0, 0, 4, true, "IDLE", "");
    states.back().handler = EnemyEmptyHandler;
    AddStateRange(1, 3, 6, true, "DEATH", "DEAD");
    states.back().handler = EnemyDeathHandler;
    AddStateRange(3, 3, 4, true, "DEAD", "");
    states.back().handler = EnemyDeadHandler;
    ChangeState("IDLE");
    kind = EntityKind::kDecoration;
    ClearControllers();
    ai = static_cast<EnemyAIController*>(AddController(new EnemyAIController("ENEMYAI")));
    AddController(new EnemyFaceBillboardController("ENEMYFACEBILLBOARD"));
    AddController(new EnemyModelController("ENEMYMODEL"));
}

Decoration::~Decoration()
{
    if (ownsModel)
        delete model;
    // Cleared so that the Enemy destructor, which runs next, does not see a deleted model.
    model = nullptr;
}
