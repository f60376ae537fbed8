// The ten backup generations of the players file and the recovery from them at start-up.
#include <system_error>

#include "data/players.h"
#include "data/private_file.h"

namespace grubnik::data {
namespace {

constexpr int BackupCount = 10;

}  // namespace

LoadOutcome TUserInfos::LoadWithRecovery() {
    if (Load(folders_.UsersFile().filename())) {
        RotateBackups();
        return LoadOutcome::Ok;
    }
    for (int i = 0; i < BackupCount; ++i) {
        const auto backup = folders_.UsersBackupFile(i);
        std::error_code error;
        if (!std::filesystem::exists(backup, error) || !Load(backup.filename())) continue;
        // The damaged file gives way to the good copy, and the newest backup becomes that copy
        // too, so that the next start rotates from a readable generation.
        static_cast<void>(CopyPrivateFile(backup, folders_.UsersFile()));
        if (i > 0)
            static_cast<void>(CopyPrivateFile(folders_.UsersFile(), folders_.UsersBackupFile(0)));
        return LoadOutcome::Restored;
    }
    // No readable file at all is a first start: only the placeholder exists.
    return LoadOutcome::Ok;
}

void TUserInfos::RotateBackups() const {
    std::error_code error;
    std::filesystem::remove(folders_.UsersBackupFile(BackupCount - 1), error);
    for (int n = BackupCount - 2; n >= 0; --n) {
        const auto from = folders_.UsersBackupFile(n);
        if (!std::filesystem::exists(from, error)) continue;
        std::filesystem::rename(from, folders_.UsersBackupFile(n + 1), error);
    }
    static_cast<void>(CopyPrivateFile(folders_.UsersFile(), folders_.UsersBackupFile(0)));
}

RecoveryMessageText RecoveryMessage(bool english) {
    if (english) {
        return {"Error!",
                {"The file with the latest scores and", "the data of user(s) are not readable!", "",
                 "Perhaps the file is deleted or damaged.", "",
                 "To avoid that you lose your scores an older file was loaded."}};
    }
    return {"Fehler!",
            {"Die Datei mit den aktuellen Spielständen konnte nicht gelesen werden!", "",
             "Dies kann daran liegen, dass diese Datei gelöscht wurde oder beschädigt ist.", "",
             "Damit nun nicht alle Spielstände verloren sind, ",
             "wurde eine ältere Spielstände-Datei verwendet."}};
}

}  // namespace grubnik::data
