// An empty asset store, current together with the test's settings, for tests that fill the store
// themselves. The globals are cleared again when it is closed or ends, also when an assertion ends
// the test early.
#pragma once

#include <memory>

#include "core/settings/settings.h"
#include "definitions/store/game_resources.h"

// An empty store whose start-up lines stay out of the test's output and its "Startup.log". Make it
// once the GL context is ready: the store makes textures of its own.
std::unique_ptr<GameResources> NewEmptyGameResources();

class EmptyGameResources {
public:
    EmptyGameResources() = default;
    EmptyGameResources(const EmptyGameResources&) = delete;
    EmptyGameResources& operator=(const EmptyGameResources&) = delete;
    ~EmptyGameResources() { Close(); }

    // Makes the settings current, then the store (NewEmptyGameResources).
    void Open(Settings& settings);
    // Clears the store's global before deleting the store, then the settings' global.
    void Close();

    GameResources* get() const { return store_.get(); }
    GameResources* operator->() const { return store_.get(); }

private:
    std::unique_ptr<GameResources> store_;
};
