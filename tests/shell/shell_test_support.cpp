// The application object of the shell tests. It goes when the tests end, before the program's
// static objects, which Qt still needs while it shuts down.
#include "tests/shell/shell_test_support.h"

#include <gtest/gtest.h>

#include <memory>

namespace grubnik::shell::test {
namespace {

class QtEnvironment final : public ::testing::Environment {
public:
    QApplication& App() {
        if (!app_) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
                qputenv("QT_QPA_PLATFORM", "offscreen");
            }
            if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
            app_ = std::make_unique<QApplication>(argc_, argv_);
        }
        return *app_;
    }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[11] = "test_shell";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// gtest owns the environment and tears it down at the end of the run.
QtEnvironment* const environment =
    static_cast<QtEnvironment*>(::testing::AddGlobalTestEnvironment(new QtEnvironment));

}  // namespace

QApplication& App() {
    return environment->App();
}

}  // namespace grubnik::shell::test
