#include <gtest/gtest.h>

#include <memory>

#include "script/sequence.h"

namespace {

std::unique_ptr<SequenceAction> Action(bool parallel)
{
    auto action = std::make_unique<SequenceAction>();
    action->parallel = parallel;
    return action;
}

// A, then B, which runs beside C; each takes one second.
TEST(Sequence, ActionsRunInTurnOrBesideTheNextAndTheSequenceFinishesWithTheLast)
{
    Sequence sequence;
    sequence.actions.push_back(Action(false));
    sequence.actions.push_back(Action(true));
    sequence.actions.push_back(Action(false));
    SequenceAction* a = sequence.actions[0].get();
    SequenceAction* b = sequence.actions[1].get();
    SequenceAction* c = sequence.actions[2].get();
    sequence.Start();

    struct Step {
        std::vector<SequenceAction*> active;
        bool finished;
    };
    const Step steps[] = {
        {{a}, false},     // A halfway
        {{b}, false},     // A done: B starts
        {{b, c}, false},  // B runs beside C, which starts at once
        {{c}, false},     // B done
        {{}, true},       // C done, nothing left
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        sequence.Advance(0.6f);
        EXPECT_EQ(sequence.activeActions, steps[i].active) << i;
        EXPECT_EQ(sequence.finished, steps[i].finished) << i;
    }
    EXPECT_TRUE(a->finished && b->finished && c->finished);
    EXPECT_FLOAT_EQ(c->progress, 1.0f);
}

TEST(Sequence, AnEmptySequenceDoesNotStart)
{
    Sequence sequence;
    EXPECT_FALSE(sequence.Start());
    EXPECT_FALSE(sequence.running);
}

}  // namespace
