// Shared pieces of the shell tests: one offscreen application for the whole program, a message
// presenter that records instead of blocking, and the folder of the compiled sample levels.
#pragma once

#include <QApplication>

#include <filesystem>
#include <vector>

#include "kit/message_dialog.h"

namespace grubnik::shell::test {

// Makes sure the application object exists (offscreen unless told otherwise).
QApplication& App();

class RecordingPresenter final : public kit::MessagePresenter {
public:
    kit::MessageAnswer Show(QWidget* /*parent*/, const kit::MessageSpec& spec) override {
        Shown.push_back(spec);
        return {Answer, false};
    }
    std::vector<kit::MessageSpec> Shown;
    int Answer = 0;
};

inline std::filesystem::path SampleLevelDir() {
    return std::filesystem::path(GRUBNIK_BINARY_DIR) / "sample-levels";
}

}  // namespace grubnik::shell::test
