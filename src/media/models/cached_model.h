#pragma once
// The model a "Models.dat" record loads on first use.
#include <memory>

class Model;

// Every table holds its own copy of a record and each copy loads and owns its own model, so a
// copy starts without one and assigning a record drops the model loaded for the old values.
class CachedModel {
public:
    CachedModel() noexcept;
    CachedModel(const CachedModel&) noexcept;
    CachedModel& operator=(const CachedModel& other) noexcept;
    CachedModel(CachedModel&&) noexcept;
    CachedModel& operator=(CachedModel&&) noexcept;
    ~CachedModel();

    // Keeps `model` (null: none), deleting the one held before.
    CachedModel& operator=(std::unique_ptr<Model> model) noexcept;
    void reset() noexcept;

    Model* get() const { return model_.get(); }
    Model* operator->() const { return model_.get(); }
    explicit operator bool() const { return model_ != nullptr; }

private:
    std::unique_ptr<Model> model_;
};
