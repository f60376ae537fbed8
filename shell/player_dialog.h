// The player-information dialog: a new player's name, or the current player's name and
// global-list choices. The window creates it once and calls Open(nullptr, ...) for NewPlayer and
// Open(&players.CurrentPlayer(), ...) for EditPlayer; true means Apply (the file is saved).
// With the server reachable it registers or changes the player's nickname, opening the account
// dialog first when the installation has no account.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>

#include "data/players.h"
#include "kit/message_dialog.h"
#include "server/account.h"
#include "server/http_client.h"
#include "shell/language.h"

namespace grubnik::shell {

inline constexpr int MaxPlayerNameLength = 12;
inline constexpr int MaxNicknameLength = 20;

// Backspace aside (the field handles it), the characters both text fields accept.
[[nodiscard]] bool IsNameCharacter(QChar c);
// The text as the name field keeps it: accepted characters only, upper case, at most `maxLength`.
[[nodiscard]] QString FilterNameText(const QString& text, int maxLength, bool upperCase);

// Apply may be pressed: a name, and a nickname whenever the global lists are really chosen.
[[nodiscard]] bool ApplyAllowed(const QString& name, bool globalPanelEnabled, bool globalChecked,
                                const QString& nickname);

// The message when `name` (trimmed) belongs to a player other than `editing` (nullptr: a new
// player), comparing without regard to case; nothing when the name is free.
[[nodiscard]] std::optional<kit::MessageSpec> DuplicateNameCheck(const data::TUserInfos& players,
                                                                 const data::TUserInfo* editing,
                                                                 const QString& name,
                                                                 Language language);
[[nodiscard]] kit::MessageSpec DuplicateNameMessage(const QString& name, Language language);

// The server and the account the dialog works with; both outlive the dialog.
struct ServerAccess {
    server::THTTPClient& Client;
    server::TKennung& Account;
};

class TDlgUserInfo final : public QDialog {
    Q_OBJECT
public:
    // All must outlive the dialog. Without `server` the global-list panel stays disabled.
    TDlgUserInfo(data::TUserInfos& players, kit::MessagePresenter& messages, QWidget* parent,
                 std::optional<ServerAccess> server = std::nullopt);
    ~TDlgUserInfo() override;

    // Modal. `player` nullptr enters a new player. True when closed with Apply: the player was
    // renamed or added (and made current) and the players file saved.
    bool Open(data::TUserInfo* player, Language language);

    // The steps of the modal loop, reachable from tests without running it.
    void Prepare(data::TUserInfo* player, Language language);
    // Apply; false when a message stopped it (the dialog then stays open).
    bool TryApply();
    [[nodiscard]] bool ApplyEnabled() const;
    void SetNameText(const QString& text);
    [[nodiscard]] QString NameText() const;
    void SetNicknameText(const QString& text);
    // The panel is enabled exactly when the server answered on opening.
    [[nodiscard]] bool GlobalPanelEnabled() const;
    void SetGlobalChecked(bool checked);

private:
    struct Controls;
    void BuildControls();
    void ApplyTexts();
    void UpdateApply();
    [[nodiscard]] bool AccountCheck();
    // Registers or changes the nickname; false when a message stopped Apply.
    [[nodiscard]] bool ApplyNickname(const QString& name);
    [[nodiscard]] bool RegisterNickname(const QString& name, const std::string& nickname);
    void Tell(const kit::MessageSpec& message, QWidget* focus);

    data::TUserInfos& players_;
    kit::MessagePresenter& messages_;
    std::optional<ServerAccess> server_;
    data::TUserInfo* player_ = nullptr;
    Language language_ = Language::German;
    std::unique_ptr<Controls> controls_;
};

}  // namespace grubnik::shell
