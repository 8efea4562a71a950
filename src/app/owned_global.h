#pragma once
// One object that the rest of the program reads through a global plain pointer, owned here: the
// pointer is set when the object is made and cleared when it is deleted.
#include <memory>
#include <utility>

template <typename T>
class OwnedGlobal {
public:
    explicit OwnedGlobal(T*& view) noexcept : view_(view) {}
    OwnedGlobal(const OwnedGlobal&) = delete;
    OwnedGlobal& operator=(const OwnedGlobal&) = delete;
    ~OwnedGlobal() { Delete(); }

    // Deletes the object held before, then makes a new one and shows it through the global.
    template <typename... Args>
    T& Make(Args&&... args)
    {
        Delete();
        object_ = std::make_unique<T>(std::forward<Args>(args)...);
        view_ = object_.get();
        return *object_;
    }

    // The global is cleared after the object is gone, so its destructor still reaches it there
    // (as everything else in the program does), and only when it still shows this object: a test
    // may have put its own there meanwhile.
    void Delete() noexcept
    {
        if (!object_)
            return;
        const bool shown = view_ == object_.get();
        object_.reset();
        if (shown)
            view_ = nullptr;
    }

    T* get() const noexcept { return object_.get(); }

private:
    T*& view_;
    std::unique_ptr<T> object_;
};
