// Layout, texts and rules of the player-information dialog, its nickname requests included.
#include "shell/player_dialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include "config/build_settings.h"
#include "server/account_dialog.h"
#include "server/requests.h"
#include "shell/busy_cursor.h"
#include "shell/language.h"
#include "shell/online_texts.h"

namespace grubnik::shell {
namespace {

// Runs the form in which a player is added or edited, from laying out the controls to storing the
// result in the player list. Open fills the fields through Prepare, which also pings the server to
// decide whether the global-list panel can be used, and then runs the modal loop. Edits
// re-evaluate the Apply button, and pressing it leads to TryApply, which checks the name, settles
// the nickname with the server, then renames or adds the player and saves. The edited player is
// carried between these steps in player_, null meaning a new one, so Prepare must run first for
// each player.
constexpr QSize DialogSize(480, 330);

constexpr Bilingual Title{"Spieler-Informationen:", "Player info:"};
constexpr Bilingual NameLabel{"Spieler-Name:", "Player name:"};
constexpr Bilingual PanelCaption{"Eintrag in die globalen Bestenlisten:",
                                 "Listing in the global high score table:"};
constexpr Bilingual PanelNote{"(nur verfügbar bei Verbindung zum Grubnik-Server)",
                              "(only available with a connection to the Grubnik server)"};
constexpr Bilingual NicknameLabel{"Nickname:", "Nickname:"};
constexpr Bilingual ScoreLine{"Sofern die erreichte Punktezahl es zulässt:",
                              "Provided that the score is high enough:"};
constexpr Bilingual AutoText{"Automatisch eintragen", "Enter automatically"};
constexpr Bilingual AskText{"Jedes Mal nachfragen", "Ask each time"};
constexpr Bilingual ApplyText{"Übernehmen", "Apply"};
constexpr Bilingual CancelText{"Verwerfen", "Cancel"};

// Drops every character the fields do not accept, so that pasted text obeys the same rules as
// typed text.
class NameValidator final : public QValidator {
public:
    NameValidator(int maxLength, bool upperCase, QObject* parent)
        : QValidator(parent), maxLength_(maxLength), upperCase_(upperCase) {}
    State validate(QString& input, int& pos) const override {
        const QString filtered = FilterNameText(input, maxLength_, upperCase_);
        if (filtered != input) {
            // A shortened text can leave the caret beyond its end, so it is pulled back: "AB#"
            // with the caret at 3 becomes "AB" with the caret at 2. The input is repaired in
            // place, which is why the answer is Acceptable in every case.
            pos = std::min<int>(pos, static_cast<int>(filtered.size()));
            input = filtered;
        }
        return Acceptable;
    }

private:
    int maxLength_;
    bool upperCase_;
};

}  // namespace

// These pointers own nothing: the widgets are children of the dialog or of the group box, and Qt
// deletes them with their parents. They are null until BuildControls has run.
struct TDlgUserInfo::Controls {
    QLabel* LbName = nullptr;
    QLineEdit* EdtName = nullptr;
    QGroupBox* PnGlobal = nullptr;
    QLabel* LbNote = nullptr;
    QLabel* LbNickname = nullptr;
    QLineEdit* EdtNickname = nullptr;
    QLabel* LbScoreLine = nullptr;
    QRadioButton* RBAuto = nullptr;
    QRadioButton* RBAsk = nullptr;
    QPushButton* BtnApply = nullptr;
    QPushButton* BtnCancel = nullptr;
};

bool IsNameCharacter(QChar c) {
    // Upper-casing an accepted character gives another accepted one, umlauts included, so
    // filtering a text twice gives the same result as filtering it once.
    static const QString umlauts = QString::fromUtf8("ÄÖÜäöü");
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
           u == u' ' || u == u'-' || u == u'.' || umlauts.contains(c);
}

QString FilterNameText(const QString& text, int maxLength, bool upperCase) {
    QString kept;
    for (const QChar c : text) {
        // The limit counts kept characters, so rejected ones use up no room: with maxLength 2,
        // "a#bc" gives "ab", or "AB" in upper case.
        if (kept.size() >= maxLength) break;
        if (IsNameCharacter(c)) kept.append(upperCase ? c.toUpper() : c);
    }
    return kept;
}

bool ApplyAllowed(const QString& name, bool globalPanelEnabled, bool globalChecked,
                  const QString& nickname) {
    // A disabled panel asks for no nickname: otherwise nobody could be entered offline.
    const bool needsNickname = globalPanelEnabled && globalChecked;
    // Both texts are judged trimmed because the fields accept spaces; a name made only of blanks
    // counts as missing.
    return !name.trimmed().isEmpty() && (!needsNickname || !nickname.trimmed().isEmpty());
}

kit::MessageSpec DuplicateNameMessage(const QString& name, Language language) {
    const QString quoted = QStringLiteral("\"%1\"").arg(name);
    kit::MessageSpec message;
    message.Kind = kit::MessageKind::Warning;
    if (language == Language::German) {
        message.Title = QStringLiteral("Doppelter Name!");
        message.Lines = {QStringLiteral("Den eingegebenen Spieler-Namen "), quoted,
                         QStringLiteral("gibt es bereits!"), QString(),
                         QStringLiteral("Geben Sie einen anderen Namen ein.")};
    } else {
        message.Title = QStringLiteral("Name already exists!");
        message.Lines = {
            QStringLiteral("The player name ") + quoted + QStringLiteral(" already exists!"),
            QString(), QStringLiteral("Try another name.")};
    }
    return message;
}

std::optional<kit::MessageSpec> DuplicateNameCheck(const data::TUserInfos& players,
                                                   const data::TUserInfo* editing,
                                                   const QString& name, Language language) {
    const QString trimmed = name.trimmed();
    // The player list holds its names in code page 1252, so the typed text is converted before the
    // lookup.
    const data::TUserInfo* owner = players.FindByName(ToCp1252(trimmed));
    // This compares identity, not text: a player may keep the name it already has. For a new
    // player `editing` is null, so whichever owner is found counts as a duplicate.
    if (owner == nullptr || owner == editing) return std::nullopt;
    return DuplicateNameMessage(trimmed, language);
}

TDlgUserInfo::TDlgUserInfo(data::TUserInfos& players, kit::MessagePresenter& messages,
                           QWidget* parent, std::optional<ServerAccess> server)
    : QDialog(parent),
      players_(players),
      messages_(messages),
      server_(server),
      controls_(std::make_unique<Controls>()) {
    setObjectName(QStringLiteral("UserInfoDlg"));
    setFixedSize(DialogSize);
    QFont font(QStringLiteral("Georgia"));
    font.setPixelSize(15);
    setFont(font);
    // BuildControls creates the widgets that ApplyTexts writes to, so it has to come first.
    BuildControls();
    ApplyTexts();
}

// Defined here, where Controls is a complete type; the unique_ptr could not delete it from the
// header.
TDlgUserInfo::~TDlgUserInfo() = default;

// Places the controls at fixed pixel positions that match the fixed dialog size. The nickname and
// radio controls are children of the group box: their positions are relative to it, and they are
// disabled with it when it is disabled or unchecked. Sharing that parent also makes the two radio
// buttons exclude each other.
void TDlgUserInfo::BuildControls() {
    Controls& c = *controls_;
    c.LbName = new QLabel(this);
    c.LbName->setGeometry(16, 18, 140, 24);
    c.EdtName = new QLineEdit(this);
    c.EdtName->setObjectName(QStringLiteral("EdtName"));
    c.EdtName->setGeometry(160, 16, 200, 27);
    c.EdtName->setValidator(new NameValidator(MaxPlayerNameLength, true, c.EdtName));
    c.PnGlobal = new QGroupBox(this);
    c.PnGlobal->setObjectName(QStringLiteral("PnGlobal"));
    c.PnGlobal->setCheckable(true);
    c.PnGlobal->setGeometry(8, 56, 464, 216);
    c.LbNote = new QLabel(c.PnGlobal);
    c.LbNote->setGeometry(12, 28, 444, 22);
    c.LbNickname = new QLabel(c.PnGlobal);
    c.LbNickname->setGeometry(12, 64, 140, 24);
    c.EdtNickname = new QLineEdit(c.PnGlobal);
    c.EdtNickname->setObjectName(QStringLiteral("EdtNickname"));
    c.EdtNickname->setGeometry(152, 62, 240, 27);
    c.EdtNickname->setValidator(new NameValidator(MaxNicknameLength, false, c.EdtNickname));
    c.LbScoreLine = new QLabel(c.PnGlobal);
    c.LbScoreLine->setGeometry(12, 104, 444, 22);
    c.RBAuto = new QRadioButton(c.PnGlobal);
    c.RBAuto->setObjectName(QStringLiteral("RBAuto"));
    c.RBAuto->setGeometry(28, 134, 360, 24);
    c.RBAsk = new QRadioButton(c.PnGlobal);
    c.RBAsk->setObjectName(QStringLiteral("RBAsk"));
    c.RBAsk->setGeometry(28, 164, 360, 24);
    c.BtnApply = new QPushButton(this);
    c.BtnApply->setObjectName(QStringLiteral("BtnApply"));
    c.BtnApply->setGeometry(112, 288, 120, 27);
    c.BtnApply->setDefault(true);
    c.BtnCancel = new QPushButton(this);
    c.BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    c.BtnCancel->setGeometry(248, 288, 120, 27);
    // textChanged also fires when code sets the text, so Prepare and the Set methods keep the
    // Apply button current just as typing does.
    connect(c.EdtName, &QLineEdit::textChanged, this, [this] { UpdateApply(); });
    connect(c.EdtNickname, &QLineEdit::textChanged, this, [this] { UpdateApply(); });
    connect(c.PnGlobal, &QGroupBox::toggled, this, [this] { UpdateApply(); });
    connect(c.BtnApply, &QPushButton::clicked, this, [this] {
        if (TryApply()) accept();
    });
    connect(c.BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Prepare runs this again on each opening, because the dialog object is reused and the language
// may differ from last time.
void TDlgUserInfo::ApplyTexts() {
    Controls& c = *controls_;
    setWindowTitle(Title.In(language_));
    c.LbName->setText(NameLabel.In(language_));
    c.PnGlobal->setTitle(PanelCaption.In(language_));
    c.LbNote->setText(PanelNote.In(language_));
    c.LbNickname->setText(NicknameLabel.In(language_));
    c.LbScoreLine->setText(ScoreLine.In(language_));
    c.RBAuto->setText(AutoText.In(language_));
    c.RBAsk->setText(AskText.In(language_));
    c.BtnApply->setText(ApplyText.In(language_));
    c.BtnCancel->setText(CancelText.In(language_));
}

void TDlgUserInfo::UpdateApply() {
    const Controls& c = *controls_;
    c.BtnApply->setEnabled(ApplyAllowed(c.EdtName->text(), c.PnGlobal->isEnabled(),
                                        c.PnGlobal->isChecked(), c.EdtNickname->text()));
}

void TDlgUserInfo::Prepare(data::TUserInfo* player, Language language) {
    Controls& c = *controls_;
    player_ = player;
    language_ = language;
    ApplyTexts();
    c.EdtName->setText(player != nullptr ? FromCp1252(player->Name) : QString());
    // A new player starts with the global lists chosen. While the panel is disabled this mark asks
    // for no nickname, but TryApply still stores it.
    c.PnGlobal->setChecked(player == nullptr || player->GlobalLists);
    c.EdtNickname->setText(player != nullptr ? FromCp1252(player->Nickname) : QString());
    (player != nullptr && player->AutoSubmit ? c.RBAuto : c.RBAsk)->setChecked(true);
    bool reachable = false;
    if (server_) {
        // The inner scope ends this object's life as soon as the ping returns. The ping is
        // repeated on each opening, so the panel reflects the server's state at that moment.
        const BusyCursor busy;
        reachable = server::Ping(server_->Client);
    }
    c.PnGlobal->setEnabled(reachable);
    // Enabling the group box does not emit toggled, yet it can make a nickname compulsory, so the
    // button has to be updated by hand.
    UpdateApply();
    c.EdtName->setFocus();
}

bool TDlgUserInfo::TryApply() {
    Controls& c = *controls_;
    // Applies the button's own rule to callers that did not click it, and ensures that the trimmed
    // name below is not empty.
    if (!ApplyEnabled()) return false;
    const QString name = c.EdtName->text().trimmed();
    if (const auto message = DuplicateNameCheck(players_, player_, name, language_)) {
        messages_.Show(this, *message);
        c.EdtName->setFocus();
        return false;
    }
    // Once Prepare has run, an enabled panel implies that server_ holds a value, which both calls
    // dereference without asking. If AccountCheck returns false, ApplyNickname is skipped and the
    // remaining data is still applied; only a false from ApplyNickname stops here.
    if (c.PnGlobal->isEnabled() && c.PnGlobal->isChecked() && AccountCheck() &&
        !ApplyNickname(name)) {
        return false;
    }
    // RegisterNickname may already have added a new player and set player_. The rename branch then
    // runs, so the player is not added twice.
    if (player_ != nullptr) {
        players_.RenamePlayer(*player_, ToCp1252(name));
    } else {
        player_ = &players_.AddPlayer(ToCp1252(name));
    }
    // Stored even when the panel is disabled: the check mark then still shows what Prepare loaded,
    // so an edit made offline does not lose the earlier choice.
    player_->GlobalLists = c.PnGlobal->isChecked();
    player_->AutoSubmit = c.RBAuto->isChecked();
    // A failed save leaves the previous file in place; the list in memory is saved again later.
    players_.Save();
    return true;
}

bool TDlgUserInfo::AccountCheck() {
    server::TKennung& account = server_->Account;
    // Only account number 0 leads to the question; -1 goes straight to the result below. The
    // account dialog's own result can be ignored because it works on the same account object,
    // whose number is tested afterwards.
    if (account.AccountNo == 0 && messages_.Show(this, AccountQuestion(language_)).Button == 0) {
        static_cast<void>(server::OpenAccountDialog(account, server_->Client, messages_, this));
    }
    // -1: the server gave the account no number, so nothing can be registered with it.
    return account.AccountNo > 0;
}

bool TDlgUserInfo::ApplyNickname(const QString& name) {
    Controls& c = *controls_;
    const QString typed = c.EdtNickname->text().trimmed();
    if (typed.isEmpty()) {
        Tell(NicknameMessageSpec(NicknameMessage::Empty, typed, language_), c.EdtNickname);
        return false;
    }
    const std::string nickname = ToCp1252(typed);
    // An unchanged nickname needs no request. The comparison is exact, so changing only the case
    // of a letter does go to the server.
    if (player_ != nullptr && nickname == player_->Nickname) return true;
    // Changing a nickname needs the id the server gave the player. A new player, or one without a
    // positive id, is registered instead.
    if (player_ == nullptr || player_->ServerId <= 0) return RegisterNickname(name, nickname);
    server::THTTPClient& client = server_->Client;
    const server::TKennung& account = server_->Account;
    bool sent = false;
    {
        const BusyCursor busy;
        sent = server::ChangeNickname(client, account.AccountNo, player_->ServerId, nickname,
                                      account.Account());
    }
    if (!sent) {
        // The old nickname stays; the rest of the player's data is still applied.
        Tell(NicknameMessageSpec(NicknameMessage::NotSaved, typed, language_), nullptr);
        return true;
    }
    // A request that was sent can still be refused, so the text in the reply decides. Anything but
    // the success text is reported as a duplicate and keeps the dialog open, with the stored
    // nickname untouched.
    if (client.Text(config::NickChangedName) != config::NickChangedSuccess) {
        Tell(NicknameMessageSpec(NicknameMessage::Duplicate, typed, language_), c.EdtNickname);
        return false;
    }
    player_->Nickname = nickname;
    return true;
}

bool TDlgUserInfo::RegisterNickname(const QString& name, const std::string& nickname) {
    Controls& c = *controls_;
    const QString shown = FromCp1252(nickname);
    server::THTTPClient& client = server_->Client;
    const server::TKennung& account = server_->Account;
    bool sent = false;
    {
        const BusyCursor busy;
        sent = server::RegisterNickname(client, account.AccountNo, nickname, account.Account());
    }
    // Unlike a failed change in ApplyNickname, a failed registration stops Apply, so nothing is
    // added, renamed or saved.
    if (!sent) {
        Tell(NicknameMessageSpec(NicknameMessage::NotSaved, shown, language_), nullptr);
        return false;
    }
    // A positive id means success and is kept for later nickname changes; zero or less is reported
    // as a nickname already taken.
    const std::int32_t serverId = client.Int(config::param::ServerId);
    if (serverId <= 0) {
        Tell(NicknameMessageSpec(NicknameMessage::Duplicate, shown, language_), c.EdtNickname);
        return false;
    }
    // The player is added only after the server has accepted, so a refused nickname leaves no
    // entry behind. Saving is left to TryApply.
    if (player_ == nullptr) player_ = &players_.AddPlayer(ToCp1252(name));
    player_->Nickname = nickname;
    player_->ServerId = serverId;
    return true;
}

void TDlgUserInfo::Tell(const kit::MessageSpec& message, QWidget* focus) {
    messages_.Show(this, message);
    if (focus != nullptr) focus->setFocus();
}

bool TDlgUserInfo::GlobalPanelEnabled() const {
    return controls_->PnGlobal->isEnabled();
}

void TDlgUserInfo::SetGlobalChecked(bool checked) {
    controls_->PnGlobal->setChecked(checked);
}

void TDlgUserInfo::SetNicknameText(const QString& text) {
    controls_->EdtNickname->setText(FilterNameText(text, MaxNicknameLength, false));
}

bool TDlgUserInfo::ApplyEnabled() const {
    return controls_->BtnApply->isEnabled();
}

void TDlgUserInfo::SetNameText(const QString& text) {
    controls_->EdtName->setText(FilterNameText(text, MaxPlayerNameLength, true));
}

QString TDlgUserInfo::NameText() const {
    return controls_->EdtName->text();
}

bool TDlgUserInfo::Open(data::TUserInfo* player, Language language) {
    Prepare(player, language);
    if (parentWidget() != nullptr) {
        // move() sets the top left corner, so the dialog's own centre is subtracted. With the
        // parent centred at (800, 500) and a 480 x 330 dialog, whose centre is (239, 164), the
        // corner lands at (561, 336).
        move(parentWidget()->frameGeometry().center() - rect().center());
    }
    return exec() == QDialog::Accepted;
}

}  // namespace grubnik::shell
