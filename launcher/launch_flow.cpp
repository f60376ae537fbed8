/*
 * Takes the launcher through update, check and start, and words the texts shown on the way.
 * RunLauncherWork lets the check of the files on disk decide: a pass leads to Start, a first
 * failure to one more round without the old program file. Nothing is remembered between calls; the
 * view receives the messages and the caller gets the outcome.
 */
#include "launcher/launch_flow.h"

#include "config/build_settings.h"

namespace grubnik::launcher {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Reads both files anew on each call, so the second check sees what the second update left behind.
bool CheckProgram(const LaunchSetup& setup) {
    return CheckProgramFile(ProgramPath(setup.InstallDir), setup.InstallDir / config::CheckDataName,
                            setup.Key);
}

LaunchOutcome Start(const LaunchSetup& setup, const LauncherTexts& texts, LauncherView& view) {
    view.SetStatus(texts.Starting);
    // The file has passed its check by now, so a failed start is reported at once and not followed
    // by another update.
    if (view.StartProgram(ProgramPath(setup.InstallDir))) return LaunchOutcome::Started;
    view.ShowStartError(texts.StartError);
    return LaunchOutcome::StartFailed;
}

}  // namespace

std::string UpdatingText(Language language, const std::string& name) {
    return language == Language::German ? "Datei " + Quoted(name) + " wird aktualisiert ..."
                                        : "Updating file " + Quoted(name) + " ...";
}

LauncherTexts MakeTexts(Language language, const std::string& programName,
                        const std::string& programPath) {
    if (language == Language::German) {
        // Fields are filled by position, in the order LauncherTexts declares them; an empty string
        // in the last list is a blank line in the message.
        return {"Es wird nach Updates gesucht ...",
                "Grubnik wird gestartet ...",
                Quoted(programName) + " konnte nicht gestartet werden!",
                "Schwerer Fehler!",
                {"Die Programmdatei ", Quoted(programPath), "ist beschädigt!", "",
                 "Dies könnte auf einen Viren-Befall hindeuten!", "",
                 "Löschen Sie ggf. diese Datei und starten Sie Grubnik",
                 "erneuet, so dass die korrekte Datei vom Grubnik-Server", "erneut geladen wird."}};
    }
    return {"Looking for Updates ...",
            "Starting Grubnik ...",
            "Can't start " + Quoted(programName) + "!",
            "Fatal error!",
            {"The program file", Quoted(programPath), "is damaged."}};
}

std::filesystem::path ProgramPath(const std::filesystem::path& installDir) {
    return installDir / config::ProgramFileName;
}

LaunchOutcome RunLauncherWork(const LaunchSetup& setup, UpdateSource& source, LauncherView& view) {
    const std::filesystem::path program = ProgramPath(setup.InstallDir);
    const LauncherTexts texts =
        MakeTexts(setup.Lang, std::string(config::ProgramFileName), program.string());
    const auto updating = [&](const std::string& name) {
        view.SetStatus(UpdatingText(setup.Lang, name));
    };
    view.SetStatus(texts.LookingForUpdates);
    RunUpdate(source, setup.InstallDir, updating);
    if (CheckProgram(setup)) return Start(setup, texts, view);

    // With an error code remove does not throw, and its result can be ignored because the check
    // below judges whatever file is there.
    std::error_code ignored;
    std::filesystem::remove(program, ignored);
    RunUpdate(source, setup.InstallDir, updating);
    if (CheckProgram(setup)) return Start(setup, texts, view);

    // The window is changed first, as the damage message is modal in TFrmMain and blocks until it
    // is answered.
    view.ShowStartError(texts.StartError);
    view.ShowDamagedMessage(texts.DamagedTitle, texts.DamagedLines);
    return LaunchOutcome::Damaged;
}

}  // namespace grubnik::launcher
