// The account dialog's layout, texts, enabling rules and its two apply actions.
#include "server/account_dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <array>
#include <tuple>

#include "data/codepage.h"

namespace grubnik::server {
namespace {

// Builds the modal account dialog, in which the user either logs in to an existing account or
// enters the data of a new or changed one. The Build functions create the widgets and list most of
// them with a caption number, so that SetTexts can switch the language by walking that list. The
// constructor then fills the fields from the record and selects a panel. Each change of text or
// panel leads to UpdateApplyButtons, and the apply buttons pass the fields through the record to
// the server. The dialog closes as accepted only after the server request succeeded.
struct Bilingual {
    const char* Deu;
    const char* Eng;
    [[nodiscard]] QString In(bool english) const { return QString::fromUtf8(english ? Eng : Deu); }
};

// Rows of the caption table; the order of Captions below.
enum Caption : int {
    LanguageGroup,
    Existing,
    // This caption and the next belong to the same radio button; SetTexts picks one by whether the
    // record has a user name.
    NewNoAccount,
    NewHasAccount,
    UserNameLabel,
    PasswordLabel,
    Apply,
    Cancel,
    LastNameLabel,
    FirstNameLabel,
    EMailLabel,
    StreetLabel,
    CountryLabel,
    PostCodeLabel,
    CityLabel,
    Required,
    InfoMails,
    NotesTitle,
    Notes,
    // Must stay last, since it gives the table its size. A caption added without a table row would
    // leave null texts at the end of the table and could shift the rows before it.
    CaptionCount
};

constexpr std::array<Bilingual, CaptionCount> Captions = {{
    {"Sprache / Language:", "Sprache / Language:"},
    {"Ich habe schon eine Kennung:", "An account already exists:"},
    {"Neue Kennung anlegen:", "Register a new account:"},
    {"Angaben zur Kennung \u00e4ndern:", "Change account data:"},
    {"Kennung:", "Account:"},
    {"Passwort:", "Password:"},
    {"\u00dcbernehmen", "Apply"},
    {"Abbrechen", "Cancel"},
    {"Nachname*:", "Lastname*:"},
    {"Vorname*:", "Firstname*:"},
    {"E-Mail*:", "E-Mail*:"},
    {"Stra\u00dfe:", "Street:"},
    {"Land:", "Country:"},
    {"PLZ:", "Zip:"},
    {"Ort:", "City:"},
    {"*Pflichtangaben", "* Mandatory\n  fields"},
    {"An die oben angegeben E-Mail-Adresse k\u00f6nnen\nauch Infomails \u00fcber neue Produkte "
     "der\nTessaly verschickt werden.",
     "You will also receive newsletters with information\nabout new products of Tessaly\non this "
     "email address."},
    {"Wichtige Hinweise:", "Important information:"},
    {"Ihre Angaben werden nur f\u00fcr Ihr Benutzerkonto auf dem Grubnik-Server verwendet und "
     "nicht weitergegeben. Der Nickname eines Spielers erscheint in den globalen Bestenlisten, "
     "Ihr Name und Ihre Anschrift nie.",
     "Your data is used only for your account on the Grubnik server and is not passed on. A "
     "player's nickname appears in the global high score tables, your name and address never."},
}};
constexpr Bilingual WindowTitle{"Server-Kennung:", "Server-Account:"};

struct MessageTexts {
    kit::MessageKind Kind;
    Bilingual Title;
    std::array<std::vector<const char*>, 2> Lines;  // German, English
};

// The message value is used directly as the index, without a range check, so the entries must
// stand in the order of the AccountMessage enumerators. The table is built on the first call and
// lives until the program ends, which keeps the returned reference valid.
const MessageTexts& TextsOf(AccountMessage message) {
    static const std::array<MessageTexts, 4> texts = {{
        {kit::MessageKind::Error,
         {"Fehler!", "Error!"},
         {{{"Der angegeben Benutzername oder das Passwort ist falsch!", ""},
           {"UserID or Password  is wrong!"}}}},
        {kit::MessageKind::Information,
         {"Neue Kennung anlegen:", "Create new account:"},
         {{{"Ihr Benutzerkonto wurde auf dem Grubnik-Server angelegt.", "",
            "In K\u00fcrze erhalten Sie eine E-Mail zur Best\u00e4tigung der",
            "angegebenen E-Mail-Adresse."},
           {"Your account was created on the Grubnik server.", "",
            "Within short time you will receive an email confirming your stated email "
            "address."}}}},
        {kit::MessageKind::Error,
         {"Fehler beim Anlegen des Benutzerkontos!", "Error creating account!"},
         {{{"Bei der \u00dcbertragung der Daten an den Grubnik-Server ist",
            "ein Fehler aufgetreten, es wurde kein Benutzerkonto angelegt!", "",
            "Versuchen Sie es ggf. sp\u00e4ter noch einmal.", ""},
           {"An error occurred during the transfer of data to the Grubnik server!",
            "An account was not created!", "", "Please try again later."}}}},
        {kit::MessageKind::Error,
         {"Fehler beim Aktualisieren der Daten!", "Error updating data!"},
         {{{"Bei der \u00dcbertragung der Daten an den Grubnik-Server ist",
            "ein Fehler aufgetreten, die Informationen auf dem Server",
            "wurden nicht aktualisiert.", "", "Versuchen Sie es ggf. erneut.", ""},
           {"An error occurred during the transfer of data to the Grubnik server!",
            "The data was not updated!", "", "Please try again later."}}}},
    }};
    return texts[static_cast<std::size_t>(message)];
}

// The record holds code page 1252, the widgets Unicode.
QString FromRecord(const std::string& cp1252) {
    return QString::fromStdString(data::Cp1252ToUtf8(cp1252));
}
// Trims in the same way as the test in UpdateApplyButtons, so a field that counts as filled there
// does not reach the record empty.
std::string ToRecord(const QLineEdit* edit) {
    return data::Utf8ToCp1252(edit->text().trimmed().toStdString());
}

// qobject_cast yields null for a widget of another type, so only the matching line acts. Radio
// buttons, check boxes and push buttons all pass as QAbstractButton. A widget of a type not named
// here would silently keep its old text.
void SetCaption(QWidget* widget, const QString& text) {
    if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(text);
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(text);
    if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(text);
    if (auto* notes = qobject_cast<QPlainTextEdit*>(widget)) notes->setPlainText(text);
}

// A wait cursor for as long as a request blocks the window.
class BusyCursor {
public:
    // Qt keeps override cursors on a stack, so each one set must be restored exactly once. The
    // destructor does this on every way out of the scope.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // A copy would restore a second time and take away a cursor it never set.
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

// Turns a message number into what the presenter shows: kind, title and lines in one language. It
// needs no dialog, so the texts can be had without opening a window.
kit::MessageSpec AccountMessageSpec(AccountMessage message, bool english) {
    const MessageTexts& texts = TextsOf(message);
    kit::MessageSpec spec;
    spec.Kind = texts.Kind;
    spec.Title = texts.Title.In(english);
    for (const char* line : texts.Lines[english ? 1 : 0]) spec.Lines << QString::fromUtf8(line);
    return spec;
}

TDlgKennung::TDlgKennung(TKennung& account, THTTPClient& client, kit::MessagePresenter& messages,
                         QWidget* parent)
    : QDialog(parent),
      account_(account),
      client_(client),
      messages_(messages),
      ui_(std::make_unique<Controls>()) {
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    // All panels must exist before anything is filled in or checked. The signals connected while
    // building call UpdateApplyButtons and SetTexts, which use widgets of both panels.
    BuildLanguageGroup(*outer);
    BuildExistingPanel(*outer);
    BuildNewPanel(*outer);
    BuildNotes(*outer);
    // The group makes the two choices exclusive, so the toggled signal of RBExisting alone reports
    // a change in either direction.
    auto* choice = new QButtonGroup(this);
    choice->addButton(ui_->RBExisting);
    choice->addButton(ui_->RBNew);
    connect(ui_->RBExisting, &QRadioButton::toggled, this, [this](bool on) { ChooseExisting(on); });

    const bool english = account_.English();
    setWindowTitle(WindowTitle.In(english));
    (english ? ui_->RBEnglish : ui_->RBDeutsch)->setChecked(true);
    // Needed for German: RBEnglish starts unchecked, so checking RBDeutsch does not toggle it and
    // no signal sets the texts. For English the signal has already done so, and the second pass
    // changes nothing.
    SetTexts(english);
    FillFromAccount();
    // With an account in the record the choice is locked, which leaves only the panel for changing
    // its data.
    const bool hasAccount = !account_.UserName.empty();
    ui_->RBExisting->setEnabled(!hasAccount);
    ui_->RBNew->setEnabled(!hasAccount);
    ui_->RBNew->setChecked(true);
    // Called directly because RBExisting was never checked, so checking RBNew sends no toggled
    // signal from it. Without this call both panels would start enabled.
    ChooseExisting(false);
}

TDlgKennung::~TDlgKennung() = default;

// The two language names are fixed and stay out of the caption list. One connection is enough,
// because the buttons share a parent and exclude each other: choosing German unchecks RBEnglish,
// which reports false.
void TDlgKennung::BuildLanguageGroup(QBoxLayout& outer) {
    auto* group = new QGroupBox(this);
    auto* row = new QHBoxLayout(group);
    ui_->RBDeutsch = new QRadioButton(QStringLiteral("Deutsch"), group);
    ui_->RBEnglish = new QRadioButton(QStringLiteral("English"), group);
    row->addWidget(ui_->RBDeutsch);
    row->addWidget(ui_->RBEnglish);
    connect(ui_->RBEnglish, &QRadioButton::toggled, this,
            [this](bool english) { SetDialogLanguage(english); });
    ui_->GbLanguage = group;
    ui_->Captions.emplace_back(group, LanguageGroup);
    outer.addWidget(group);
}

void TDlgKennung::BuildExistingPanel(QBoxLayout& outer) {
    ui_->RBExisting = new QRadioButton(this);
    ui_->Captions.emplace_back(ui_->RBExisting, Existing);
    outer.addWidget(ui_->RBExisting);
    // The fields and buttons share one parent widget, so ChooseExisting can switch them all with a
    // single call.
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    ui_->EdtUserName = new QLineEdit(panel);
    ui_->EdtPassword = new QLineEdit(panel);
    ui_->EdtPassword->setEchoMode(QLineEdit::Password);
    for (auto [edit, caption] :
         {std::pair{ui_->EdtUserName, UserNameLabel}, std::pair{ui_->EdtPassword, PasswordLabel}}) {
        edit->setMaxLength(16);
        auto* label = new QLabel(panel);
        ui_->Captions.emplace_back(label, caption);
        form->addRow(label, edit);
        // Both fields feed the same test, because the apply button depends on the two together.
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateApplyButtons(); });
    }
    auto* buttons = new QHBoxLayout;
    ui_->BtnApplyExisting = new QPushButton(panel);
    ui_->BtnCancelExisting = new QPushButton(panel);
    ui_->Captions.emplace_back(ui_->BtnApplyExisting, Apply);
    ui_->Captions.emplace_back(ui_->BtnCancelExisting, Cancel);
    buttons->addWidget(ui_->BtnApplyExisting);
    buttons->addWidget(ui_->BtnCancelExisting);
    form->addRow(buttons);
    connect(ui_->BtnApplyExisting, &QPushButton::clicked, this, [this] { ApplyExisting(); });
    connect(ui_->BtnCancelExisting, &QPushButton::clicked, this, &QDialog::reject);
    ui_->PnExisting = panel;
    outer.addWidget(panel);
}

// Unlike RBExisting, this radio button is not entered in the caption list: its text depends on the
// record as well as on the language, so SetTexts sets it separately.
void TDlgKennung::BuildNewPanel(QBoxLayout& outer) {
    ui_->RBNew = new QRadioButton(this);
    outer.addWidget(ui_->RBNew);
    auto* panel = new QWidget(this);
    auto* form = new QFormLayout(panel);
    // Each row holds the address of the control's pointer, so the loop can create the edit and
    // store it in one go. The last value is the longest text the field accepts, in characters.
    const std::array<std::tuple<QLineEdit**, Caption, int>, 7> fields = {{
        {&ui_->EdtLastName, LastNameLabel, 32},
        {&ui_->EdtFirstName, FirstNameLabel, 32},
        {&ui_->EdtEMail, EMailLabel, 128},
        {&ui_->EdtStreet, StreetLabel, 32},
        {&ui_->EdtCountry, CountryLabel, 5},
        {&ui_->EdtPostCode, PostCodeLabel, 5},
        {&ui_->EdtCity, CityLabel, 32},
    }};
    for (const auto& [edit, caption, length] : fields) {
        *edit = new QLineEdit(panel);
        (*edit)->setMaxLength(length);
        auto* label = new QLabel(panel);
        ui_->Captions.emplace_back(label, caption);
        form->addRow(label, *edit);
        // The slot uses buttons that are created further down. This works because the signal needs
        // a change of text, and the first one comes from FillFromAccount, after all panels are
        // built.
        connect(*edit, &QLineEdit::textChanged, this, [this] { UpdateApplyButtons(); });
    }
    auto* required = new QLabel(panel);
    ui_->Captions.emplace_back(required, Required);
    form->addRow(required);
    ui_->CBInfoMails = new QCheckBox(panel);
    ui_->Captions.emplace_back(ui_->CBInfoMails, InfoMails);
    form->addRow(ui_->CBInfoMails);
    auto* buttons = new QHBoxLayout;
    ui_->BtnApplyNew = new QPushButton(panel);
    ui_->BtnCancelNew = new QPushButton(panel);
    ui_->Captions.emplace_back(ui_->BtnApplyNew, Apply);
    ui_->Captions.emplace_back(ui_->BtnCancelNew, Cancel);
    buttons->addWidget(ui_->BtnApplyNew);
    buttons->addWidget(ui_->BtnCancelNew);
    form->addRow(buttons);
    connect(ui_->BtnApplyNew, &QPushButton::clicked, this, [this] { ApplyNew(); });
    connect(ui_->BtnCancelNew, &QPushButton::clicked, this, &QDialog::reject);
    ui_->PnNew = panel;
    outer.addWidget(panel);
}

// Title and body are separate entries in the caption list, so a language switch replaces the whole
// text of the notes as well.
void TDlgKennung::BuildNotes(QBoxLayout& outer) {
    auto* group = new QGroupBox(this);
    auto* box = new QVBoxLayout(group);
    auto* notes = new QPlainTextEdit(group);
    notes->setReadOnly(true);
    box->addWidget(notes);
    ui_->Captions.emplace_back(group, NotesTitle);
    ui_->Captions.emplace_back(notes, Notes);
    ui_->GbNotes = group;
    outer.addWidget(group);
}

// Fills both panels, whichever is enabled. Each text that changes already triggers
// UpdateApplyButtons; the state that counts is set by the ChooseExisting call at the end of the
// constructor.
void TDlgKennung::FillFromAccount() {
    ui_->EdtUserName->setText(FromRecord(account_.UserName));
    ui_->EdtPassword->setText(FromRecord(account_.Password));
    ui_->EdtLastName->setText(FromRecord(account_.LastName));
    ui_->EdtFirstName->setText(FromRecord(account_.FirstName));
    ui_->EdtEMail->setText(FromRecord(account_.EMail));
    ui_->EdtStreet->setText(FromRecord(account_.Street));
    ui_->EdtCountry->setText(FromRecord(account_.Country));
    ui_->EdtPostCode->setText(FromRecord(account_.PostCode));
    ui_->EdtCity->setText(FromRecord(account_.City));
    ui_->CBInfoMails->setChecked(account_.InfoMails);
}

void TDlgKennung::SetTexts(bool english) {
    // Two things are called Captions here: the list in ui_ pairs widgets with caption numbers,
    // while the table at the top of the file holds the texts.
    for (const auto& [widget, caption] : ui_->Captions) {
        SetCaption(widget, Captions[static_cast<std::size_t>(caption)].In(english));
    }
    const Caption newCaption = account_.UserName.empty() ? NewNoAccount : NewHasAccount;
    ui_->RBNew->setText(Captions[newCaption].In(english));
}

// Affects only what the dialog displays; the Language of the record stays as it is.
void TDlgKennung::SetDialogLanguage(bool english) {
    SetTexts(english);
}

void TDlgKennung::ChooseExisting(bool existing) {
    // The panels are switched first, since a disabled field cannot take the focus and
    // UpdateApplyButtons asks which panel is enabled.
    ui_->PnExisting->setEnabled(existing);
    ui_->PnNew->setEnabled(!existing);
    (existing ? ui_->EdtUserName : ui_->EdtLastName)->setFocus();
    UpdateApplyButtons();
}

// An apply button needs its panel enabled and every mandatory field filled, where blanks alone
// count as empty. Street, country, post code and city may stay empty. Because the buttons are
// disabled individually, enabling a panel does not bring its button back, so this must run after
// each switch.
void TDlgKennung::UpdateApplyButtons() {
    const auto filled = [](const QLineEdit* edit) { return !edit->text().trimmed().isEmpty(); };
    ui_->BtnApplyExisting->setEnabled(ui_->PnExisting->isEnabled() && filled(ui_->EdtUserName) &&
                                      filled(ui_->EdtPassword));
    ui_->BtnApplyNew->setEnabled(ui_->PnNew->isEnabled() && filled(ui_->EdtLastName) &&
                                 filled(ui_->EdtFirstName) && filled(ui_->EdtEMail));
}

// Uses the language of the record, not the one selected in the dialog.
void TDlgKennung::Tell(AccountMessage message) {
    messages_.Show(this, AccountMessageSpec(message, account_.English()));
}

void TDlgKennung::ApplyExisting() {
    const std::string userName = ToRecord(ui_->EdtUserName);
    const std::string password = ToRecord(ui_->EdtPassword);
    bool ok = false;
    {
        // The inner block ends the wait cursor before a message is shown or the dialog closes.
        const BusyCursor busy;
        ok = account_.LogIn(client_, userName, password);
    }
    if (ok) {
        accept();
        return;
    }
    // LogIn touches the record only after a successful fetch, so after a failure the dialog stays
    // open for another try with the record unchanged.
    Tell(AccountMessage::LogInFailed);
    ui_->EdtUserName->setFocus();
}

void TDlgKennung::ApplyNew() {
    // The fields go into the record before the request, because CreateAccount and UpdateAccount
    // build what they send from the record itself.
    account_.LastName = ToRecord(ui_->EdtLastName);
    account_.FirstName = ToRecord(ui_->EdtFirstName);
    account_.Street = ToRecord(ui_->EdtStreet);
    account_.Country = ToRecord(ui_->EdtCountry);
    account_.PostCode = ToRecord(ui_->EdtPostCode);
    account_.City = ToRecord(ui_->EdtCity);
    // Goes through SetEMail rather than a plain assignment, so that a new address loses its
    // confirmation.
    account_.SetEMail(ToRecord(ui_->EdtEMail));
    account_.InfoMails = ui_->CBInfoMails->isChecked();
    // Must be read before the request: CreateAccount fills in the user name, and a test made
    // afterwards would take a new account for an update and skip the Created message.
    const bool update = !account_.UserName.empty();
    bool ok = false;
    {
        const BusyCursor busy;
        ok = update ? account_.UpdateAccount(client_) : account_.CreateAccount(client_);
    }
    if (!ok) {
        Tell(update ? AccountMessage::UpdateFailed : AccountMessage::CreationFailed);
        return;
    }
    // A new account is announced because the user must expect the confirmation e-mail; a
    // successful update closes the dialog without a message.
    if (!update) Tell(AccountMessage::Created);
    accept();
}

// Blocks until the dialog is closed. True means the server accepted a log-in, a new account or a
// change; cancelling or closing the window gives false.
bool OpenAccountDialog(TKennung& account, THTTPClient& client, kit::MessagePresenter& messages,
                       QWidget* parent) {
    TDlgKennung dialog(account, client, messages, parent);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace grubnik::server
