// The message boxes of the main window and of level loading, in both languages.
#pragma once

#include <QString>

#include <cstdint>

#include "data/groups.h"
#include "engine/level.h"
#include "kit/message_dialog.h"
#include "shell/language.h"

namespace grubnik::shell {

// The message for a failed LoadLevel; `groupName` is the group's name in that language.
[[nodiscard]] kit::MessageSpec LevelFileMessage(const LevelLoadResult& result, std::int32_t level,
                                                const QString& groupName, Language language);

// The group's name in the given language from the catalogue; its number when there is no
// catalogue or the catalogue does not know the group.
[[nodiscard]] QString GroupName(const data::TGrpInfos* groups, std::int32_t group,
                                Language language);

// "Really leave?"; the first button answers yes.
[[nodiscard]] kit::MessageSpec ExitQuestion(Language language);

// The players file could not be read and an older copy was loaded.
[[nodiscard]] kit::MessageSpec UsersRecoveredMessage(Language language);

// A feature that needs the game server cannot reach it.
[[nodiscard]] kit::MessageSpec NoServerMessage(Language language);

// The fatal message when the pictures cannot be set up; `error` says what failed.
[[nodiscard]] kit::MessageSpec DeviceErrorMessage(const QString& error, Language language);

}  // namespace grubnik::shell
