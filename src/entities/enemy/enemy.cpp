/*
 * Builds an enemy from a sprite quad, a table of named states and a set of controllers, and runs
 * it frame by frame. Update lets the Entity part go first, then takes the controllers through two
 * passes and checks the corpse timer; Draw makes two passes over the same list. The members ai,
 * movement, collision and shadow are shortcuts to controllers, so the removal methods clear them
 * before the Entity part does its work. KeepModelLook and WearModelLook save an enemy's model
 * settings and write them back to a model it does not own.
 */
#include "entities/enemy/enemy.h"

#include <SFML/Graphics/Texture.hpp>
#include <cmath>
#include <utility>

#include "core/settings/settings.h"
#include "entities/enemy/enemy_ai_controller.h"
#include "entities/enemy/enemy_collision_controller.h"
#include "entities/enemy/enemy_drawing_controllers.h"
#include "entities/enemy/enemy_movement_controller.h"
#include "entities/enemy/enemy_state_handlers.h"
#include "media/mesh/generators.h"
#include "media/mesh/mesh.h"
#include "media/models/model.h"

namespace {

constexpr float kDefaultSize = 32.0f;  // quad side, height and width without a texture

StateFrame Frame(int32_t image, ActionOpcode opcode, float rate)
{
    StateFrame frame;
    frame.image = image;
    frame.opcode = opcode;
    frame.rate = rate;
    return frame;
}

// Pixels to world units: the quad side in whole units, as the sprite is drawn.
float QuadSide(unsigned pixels, float size)
{
    // The product is worked out in double and cut, not rounded: 64 pixels at size 2 give 51.2, so
    // the side is 51.
    return static_cast<float>(std::trunc(static_cast<double>(pixels) * 0.4 * static_cast<double>(size)));
}

}  // namespace

Enemy::Enemy(const sf::Texture* texture, float size)
{
    height = kDefaultSize;
    width = kDefaultSize;
    float quadWidth = kDefaultSize;
    float quadHeight = kDefaultSize;
    if (texture) {
        const sf::Vector2u pixels = texture->getSize();
        quadWidth = QuadSide(pixels.x, size);
        quadHeight = QuadSide(pixels.y, size);
        // Unlike the quad's side this keeps its fraction, 51.2 for 64 pixels at size 2, so the two
        // can differ by less than one unit.
        height = static_cast<float>(static_cast<double>(pixels.y) * 0.4 * static_cast<double>(size));
        // The sprite's width is a fixed share of its size whatever the image's width; written
        // without the image width, which would only cancel out (and divide by 0 for an empty one).
        width = 25.6f * size;
    }
    spriteQuad = GenerateSpriteQuad(quadWidth, quadHeight, true);
    AddBuiltInStates();
    // This has to follow AddBuiltInStates, which brings in the state named here.
    ChangeState("IDLE");
    solid = true;
    shootable = true;
    kind = EntityKind::kEnemy;
    rotation.y = 0.0f;
    // This is 10 when there are no settings. Update marks the enemy removed once the timer is at 0
    // or below.
    corpseTimer = gSettings ? gSettings->enemieslifetime : 10.0f;
    // The casts here and below rely on AddController giving back the very object passed to it.
    ai = static_cast<EnemyAIController*>(AddController(new EnemyAIController("ENEMYAI")));
    movement = static_cast<EnemyMovementController*>(AddController(new EnemyMovementController("ENEMYMOVEMENT")));
    collision = static_cast<EnemyCollisionController*>(AddController(new EnemyCollisionController("ENEMYCOLLISION")));
    AddController(new EnemyFaceBillboardController("ENEMYFACEBILLBOARD"));
    AddController(new EnemyModelController("ENEMYMODEL"));
    image = 0;
    previousImage = 0;
}

// The quad goes with the member; the controllers, shape and sounds with the Entity part.
Enemy::~Enemy() = default;

void Enemy::KeepModelLook()
{
    // The values are copied, so they stay the enemy's own when the model's fields change later.
    // Without a model the look kept before remains.
    if (model)
        modelLook = ModelLook{model->definition, model->scale, model->lit, model->unlit};
}

void Enemy::WearModelLook()
{
    // A model the enemy does not own may hold other values by now, so the kept ones are written
    // back. An owned model, or an enemy that has kept no look, is left as it is.
    if (!model || ownsModel || !modelLook)
        return;
    model->definition = modelLook->definition;
    model->scale = modelLook->scale;
    model->lit = modelLook->lit;
    model->unlit = modelLook->unlit;
}

const ModelInfo* Enemy::ModelDefinition() const
{
    // The kept look comes before the model's current definition, which may have been changed since
    // on a model that is not owned.
    if (modelLook)
        return modelLook->definition;
    return model ? model->definition : nullptr;
}

void Enemy::AddBuiltInStates()
{
    using Op = ActionOpcode;
    // The handler is attached to the last entry of `states`, so this must come straight after
    // AddState, before another state is added.
    auto add = [this](const char* name, std::vector<StateFrame> frames, const char* next, EnemyStateHandler handler) {
        AddState(name, std::move(frames), next, false);
        states.back().handler = handler;
    };
    // SEE, ATTACK and HURT name CHASE as their next state, and both death states name DEAD. These
    // names must match the states added here, so a rename has to be made in both places.
    add("IDLE", {Frame(0, Op::NONE, 8), Frame(0, Op::READY, 8)}, "", EnemyIdleHandler);
    add("SEE", {Frame(0, Op::NONE, 8), Frame(0, Op::READY, 8)}, "CHASE", EnemyEmptyHandler);
    add("CHASE", {Frame(1, Op::NONE, 4), Frame(2, Op::NONE, 4), Frame(3, Op::NONE, 4), Frame(4, Op::READY, 4)}, "",
        EnemyChaseHandler);
    add("FLEE", {Frame(1, Op::NONE, 4), Frame(2, Op::NONE, 4), Frame(3, Op::NONE, 4), Frame(4, Op::READY, 4)}, "",
        EnemyFleeHandler);
    // Image 6 appears twice so that the muzzle flash and the attack each have a frame of their
    // own, in that order.
    add("ATTACK",
        {Frame(5, Op::NONE, 4), Frame(5, Op::NONE, 4), Frame(6, Op::MUZZLEFLASH, 16), Frame(6, Op::ATTACK, 16),
         Frame(0, Op::NONE, 4), Frame(0, Op::READY, 4)},
        "CHASE", EnemyAttackHandler);
    AddStateRange(7, 8, 4, false, "HURT", "CHASE");
    // This state does not go through `add`, so its handler is set by hand.
    states.back().handler = EnemyHurtHandler;
    add("DEATH", {Frame(9, Op::NONE, 6), Frame(10, Op::NONE, 6), Frame(11, Op::NONE, 6)}, "DEAD", EnemyDeathHandler);
    add("XDEATH", {Frame(9, Op::NONE, 6), Frame(10, Op::NONE, 6), Frame(11, Op::NONE, 6)}, "DEAD", EnemyDeathHandler);
    add("DEAD", {Frame(12, Op::NONE, 8), Frame(12, Op::NONE, 8)}, "", EnemyDeadHandler);
}

void Enemy::ForgetController(const EntityController* controller)
{
    // The shortcuts are compared by address, so a controller that is none of the four changes
    // nothing here.
    if (controller == ai)
        ai = nullptr;
    if (controller == movement)
        movement = nullptr;
    if (controller == collision)
        collision = nullptr;
    if (controller == shadow)
        shadow = nullptr;
}

void Enemy::ClearControllers()
{
    // The shortcuts are dropped first, so none is left pointing at a controller that the call
    // below takes away.
    ai = nullptr;
    movement = nullptr;
    collision = nullptr;
    shadow = nullptr;
    Entity::ClearControllers();
}

void Enemy::RemoveController(const std::string& name)
{
    // The call goes on to the overload below, so removal by name clears the shortcuts as well.
    if (EntityController* controller = GetController(name))
        RemoveController(controller);
}

void Enemy::RemoveController(EntityController* controller)
{
    ForgetController(controller);
    Entity::RemoveController(controller);
}

void Enemy::Update(float dt)
{
    // Once removed, the enemy is frozen: neither its controllers nor its timers run again while
    // the flag stays set.
    if (removed)
        return;
    Entity::Update(dt);
    // The value is copied before the controllers run, so during their passes it still holds the
    // distance from before any change they make.
    lastViewDistance = viewDistance;
    // By position: a handler may add or remove controllers.
    for (std::size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i] && controllers[i]->enabled)
            controllers[i]->Update(dt);
    // This is a separate pass, so LateUpdate calls begin only when the Update pass is over and can
    // build on its results.
    for (std::size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i] && controllers[i]->enabled)
            controllers[i]->LateUpdate(dt);
    if (corpseTimer <= 0.0f)
        removed = true;
    if (!firstUpdateDone) {
        // The flag is set for script-placed enemies too, so clearing scriptPlaced later does not
        // bring on a late OnFirstUpdate. The controllers have already had their first passes by
        // then.
        firstUpdateDone = true;
        if (!scriptPlaced)
            OnFirstUpdate();
    }
    // The timer is not stopped at 0 and goes on below it, so test it with a comparison, not for
    // equality.
    lastDamageTimer -= dt;
}

void Enemy::Draw()
{
    if (!currentState)
        return;
    // The PreDraw pass ends before the first Draw, so what one controller prepares is ready for
    // the others.
    for (std::size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i] && controllers[i]->enabled)
            controllers[i]->PreDraw();
    for (std::size_t i = 0; i < controllers.size(); ++i)
        if (controllers[i] && controllers[i]->enabled)
            controllers[i]->Draw();
}

bool Enemy::ChangeState(const std::string& name)
{
    const bool changed = SetState(name, false, false);
    // A change that SetState turns down leaves the sound flag as it was.
    if (changed && ai)
        ai->soundStarted = false;
    return changed;
}

bool Enemy::ChangeStateIf(const std::string& to, const std::string& from)
{
    if (!currentState)
        return false;
    if (currentState->name == from)
        SetState(to, false, false);
    if (ai)
        ai->soundStarted = false;
    // The result tells that there was a current state, not that it matched `from`.
    return true;
}
