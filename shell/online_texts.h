// The message boxes of the online features: the nickname messages of the player-information
// dialog, the account question, the question before a global entry and the tutorial message.
#pragma once

#include <QString>

#include <cstdint>

#include "kit/message_dialog.h"
#include "server/tutorial_download.h"
#include "shell/language.h"

namespace grubnik::shell {

enum class NicknameMessage { NotSaved, Duplicate, Empty };

// `nickname` is quoted in the duplicate message and unused by the others.
[[nodiscard]] kit::MessageSpec NicknameMessageSpec(NicknameMessage message, const QString& nickname,
                                                   Language language);
// "Open an account now?"; the first button answers yes.
[[nodiscard]] kit::MessageSpec AccountQuestion(Language language);
// "Enter the score in the global list?"; the first button answers yes.
[[nodiscard]] kit::MessageSpec GlobalEntryQuestion(std::int32_t score, std::int32_t place,
                                                   Language language);
// The tutorial download's message as a message box.
[[nodiscard]] kit::MessageSpec TutorialMessageSpec(const server::MessageText& text);

}  // namespace grubnik::shell
