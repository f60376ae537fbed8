// The launcher's work from the splash window's first idle moment to the start of the game: look
// for updates, check the program file, start it; on a failed check delete it, update and check
// once more; on a second failure report the damage. The window is reached only through
// LauncherView, so the flow runs in tests without one.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "launcher/program_check.h"
#include "launcher/updater.h"

namespace grubnik::launcher {

enum class Language { German, English };

// Every text the launcher shows, in the language of the system.
struct LauncherTexts {
    std::string LookingForUpdates;
    std::string Starting;
    std::string StartError;
    std::string DamagedTitle;
    std::vector<std::string> DamagedLines;
};

[[nodiscard]] std::string UpdatingText(Language language, const std::string& name);
// `programName` is the file name shown in the start error, `programPath` the full path.
[[nodiscard]] LauncherTexts MakeTexts(Language language, const std::string& programName,
                                      const std::string& programPath);

class LauncherView {
public:
    virtual ~LauncherView() = default;
    virtual void SetStatus(const std::string& text) = 0;
    // A new process of the program, not waited for; false when it could not be started.
    [[nodiscard]] virtual bool StartProgram(const std::filesystem::path& program) = 0;
    // The status line turns red with the text and the window becomes closable.
    virtual void ShowStartError(const std::string& text) = 0;
    virtual void ShowDamagedMessage(const std::string& title,
                                    const std::vector<std::string>& lines) = 0;
};

enum class LaunchOutcome { Started, StartFailed, Damaged };

struct LaunchSetup {
    std::filesystem::path InstallDir;
    Language Lang = Language::English;
    PublicKey Key{};
};

[[nodiscard]] std::filesystem::path ProgramPath(const std::filesystem::path& installDir);

[[nodiscard]] LaunchOutcome RunLauncherWork(const LaunchSetup& setup, UpdateSource& source,
                                            LauncherView& view);

}  // namespace grubnik::launcher
