// The main window's server parts: reachability at start-up, the catalogue refresh, the tutorial
// check, the account item, the global lists and taking over another account's key and language.
// Every request is synchronous and bounded by the client's time-outs; a wait cursor shows it.
#include <QApplication>

#include "server/account_dialog.h"
#include "server/group_refresh.h"
#include "server/requests.h"
#include "server/tutorial_download.h"
#include "shell/attempt_end.h"
#include "shell/busy_cursor.h"
#include "shell/main_window.h"
#include "shell/online_texts.h"
#include "shell/shell_messages.h"

namespace grubnik::shell {
namespace {

Language LanguageOf(const server::TKennung& account) {
    return account.English() ? Language::English : Language::German;
}

}  // namespace

void TFrmMain::CheckReachability() {
    const BusyCursor busy;
    online_ = server::Ping(client_);
}

void TFrmMain::LoadLevelGroups() {
    groups_.StartUp();
    if (!online_) return;
    const BusyCursor busy;
    // A failed refresh keeps the counts of the file; they are only saved with the next change.
    static_cast<void>(server::RefreshGroupsFromServer(client_, groups_));
}

void TFrmMain::CheckTutorialLevels() {
    server::TutorialCheck check;
    {
        const BusyCursor busy;
        check = server::CheckForNewTutorialLevels(&client_, folders_, groups_, players_,
                                                  settings_.Lang == Language::English);
    }
    if (!check.Message) return;
    players_.Save();
    menu_->PBMenuePaint();
    ShowMessage(TutorialMessageSpec(*check.Message));
}

bool TFrmMain::CheckServer() {
    bool reachable = false;
    {
        const BusyCursor busy;
        reachable = server::Ping(client_);
    }
    if (!reachable) ShowMessage(NoServerMessage(settings_.Lang));
    return reachable;
}

void TFrmMain::ShowAccount() {
    inModal_ = true;
    if (CheckServer()) {
        const AccountState before{account_.DataKey, account_.Language};
        static_cast<void>(server::OpenAccountDialog(account_, client_, messages_, this));
        AdoptAccount(before);
    }
    inModal_ = false;
}

std::int32_t TFrmMain::EnterGlobalScore(std::int32_t group, std::int32_t level,
                                        std::int32_t score) {
    const data::TUserInfo& player = players_.CurrentPlayer();
    const auto ask = [this, score](std::int32_t place) {
        const OverrideCursor answering(Qt::ArrowCursor);
        inModal_ = true;
        const bool yes =
            messages_.Show(this, GlobalEntryQuestion(score, place, settings_.Lang)).Button == 0;
        inModal_ = false;
        return yes;
    };
    const BusyCursor busy;
    return shell::EnterGlobalScore(client_, globalScores_, player, group, level, score,
                                   account_.Account(), ask);
}

void TFrmMain::FetchGlobalList(std::int32_t group, std::int32_t level) {
    // An offline run asks nothing; the page shows the not-available row.
    if (!online_) return;
    const BusyCursor busy;
    static_cast<void>(globalScores_.Fetch(client_, group, level));
}

void TFrmMain::AdoptAccount(const AccountState& before) {
    if (account_.DataKey != before.DataKey) {
        // Files written under the old key cannot be read under the new one, so what is in memory
        // is written again at once.
        groups_.SetDataKey(account_.DataKey);
        players_.SetDataKey(account_.DataKey);
        scores_.SetDataKey(account_.DataKey);
        groups_.Save();
        players_.Save();
    }
    // Only a language the account brought along replaces the one in use.
    if (account_.Language != before.Language) {
        settings_.Lang = LanguageOf(account_);
        ApplyLanguageTexts();
        menu_->PBMenuePaint();
    }
}

void TFrmMain::SaveLanguage() {
    const std::uint8_t language =
        settings_.Lang == Language::English ? server::LanguageEnglish : server::LanguageGerman;
    if (account_.Language == language) return;
    account_.Language = language;
    account_.Save();
}

}  // namespace grubnik::shell
