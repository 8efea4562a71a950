// Every end-to-end test program plays on an X display of its own: tests run side by side, and a
// game's window, its key presses and its screenshots stay with the test that started it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "support/x_server.h"

namespace {
class OwnDisplay : public ::testing::Environment {
public:
    void SetUp() override
    {
        server_ = std::make_unique<XServer>(GameScreenArgs());
        ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
        setenv("DISPLAY", server_->Display().c_str(), 1);
    }
    void TearDown() override { server_.reset(); }

private:
    std::unique_ptr<XServer> server_;
};

[[maybe_unused]] ::testing::Environment* const kOwnDisplay = ::testing::AddGlobalTestEnvironment(new OwnDisplay);
}  // namespace
