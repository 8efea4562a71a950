/*
 * Gives a model slot its ownership rules: moving hands the model over, copying does not. The
 * members are defined here because deleting a Model needs its full type, which the header only
 * forward-declares.
 */
#include "media/models/cached_model.h"

#include <utility>

#include "media/models/model.h"

CachedModel::CachedModel() noexcept = default;
CachedModel::CachedModel(const CachedModel&) noexcept {}

CachedModel& CachedModel::operator=(const CachedModel& other) noexcept
{
    // Self-assignment keeps the loaded model.
    if (this != &other)
        model_.reset();
    return *this;
}

CachedModel::CachedModel(CachedModel&&) noexcept = default;
CachedModel& CachedModel::operator=(CachedModel&&) noexcept = default;
CachedModel::~CachedModel() = default;

CachedModel& CachedModel::operator=(std::unique_ptr<Model> model) noexcept
{
    model_ = std::move(model);
    return *this;
}

void CachedModel::reset() noexcept
{
    model_.reset();
}
