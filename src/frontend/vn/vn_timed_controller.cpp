/*
 * Moves a value between two ends by a progress that grows by dt times speed, and calls Finish when
 * the progress passes 1. The five timing fields are saved after the base class's words, because
 * ReadFields expects them at words 6 to 10.
 */
#include "frontend/vn/vn_timed_controller.h"

#include "core/math/exact_blend.h"
#include "frontend/vn/vn_save_fields.h"

VNTimedController::VNTimedController(float from, float to, float duration)
    : from(from), to(to), value(from), speed(duration > 0.0f ? 1.0f / duration : 0.0f)
{
    typeWord = "TIMED";
}

bool VNTimedController::Update(float dt)
{
    if (!enabled)
        return false;
    value = ExactBlend(from, to, progress);
    progress += dt * speed;
    // Landing exactly on 1 does not finish yet. With a duration of 2 and a dt of 0.5 the progress
    // rises by 0.25, so four updates reach 1 and the fifth finishes.
    if (progress > 1.0f) {
        value = to;
        progress = 1.0f;
        Finish();
    }
    return true;
}

void VNTimedController::SaveFields(SaveWords& words, std::string& layout) const
{
    VNController::SaveFields(words, layout);
    words.insert(words.end(),
                 {SaveNumber(from), SaveNumber(to), SaveNumber(progress), SaveNumber(value), SaveNumber(speed)});
    layout += "fffff";
}

void VNTimedController::ReadFields(const std::vector<std::string>& words)
{
    VNController::ReadFields(words);
    from = ReadDecimal(words[6]);
    to = ReadDecimal(words[7]);
    progress = ReadDecimal(words[8]);
    value = ReadDecimal(words[9]);
    speed = ReadDecimal(words[10]);
}
