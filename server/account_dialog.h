// The account dialog: log in with an existing account, create one, or change its data. It works
// on the account record and the client it is given, shows its messages through the kit's
// presenter, and leaves the record saved after every change the server accepted.
#pragma once

#include <QDialog>

#include <memory>
#include <utility>
#include <vector>

#include "kit/message_dialog.h"
#include "server/account.h"
#include "server/http_client.h"

class QBoxLayout;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace grubnik::server {

// The message texts of the dialog, in the program language.
enum class AccountMessage { LogInFailed, Created, CreationFailed, UpdateFailed };
[[nodiscard]] kit::MessageSpec AccountMessageSpec(AccountMessage message, bool english);

class TDlgKennung final : public QDialog {
    Q_OBJECT
public:
    TDlgKennung(TKennung& account, THTTPClient& client, kit::MessagePresenter& messages,
                QWidget* parent = nullptr);
    ~TDlgKennung() override;

    // The controls, named by kind, for the tests and the shell.
    struct Controls;
    [[nodiscard]] const Controls& Ui() const { return *ui_; }

    // Switches the texts; the account's language stays.
    void SetDialogLanguage(bool english);
    void ChooseExisting(bool existing);
    void ApplyExisting();
    void ApplyNew();

private:
    TKennung& account_;
    THTTPClient& client_;
    kit::MessagePresenter& messages_;
    std::unique_ptr<Controls> ui_;

    void BuildLanguageGroup(QBoxLayout& outer);
    void BuildExistingPanel(QBoxLayout& outer);
    void BuildNewPanel(QBoxLayout& outer);
    void BuildNotes(QBoxLayout& outer);
    void FillFromAccount();
    void UpdateApplyButtons();
    void SetTexts(bool english);
    void Tell(AccountMessage message);
};

struct TDlgKennung::Controls {
    QRadioButton* RBDeutsch = nullptr;
    QRadioButton* RBEnglish = nullptr;
    QRadioButton* RBExisting = nullptr;
    QRadioButton* RBNew = nullptr;
    QWidget* PnExisting = nullptr;
    QWidget* PnNew = nullptr;
    QLineEdit* EdtUserName = nullptr;
    QLineEdit* EdtPassword = nullptr;
    QLineEdit* EdtLastName = nullptr;
    QLineEdit* EdtFirstName = nullptr;
    QLineEdit* EdtEMail = nullptr;
    QLineEdit* EdtStreet = nullptr;
    QLineEdit* EdtCountry = nullptr;
    QLineEdit* EdtPostCode = nullptr;
    QLineEdit* EdtCity = nullptr;
    QCheckBox* CBInfoMails = nullptr;
    QPushButton* BtnApplyExisting = nullptr;
    QPushButton* BtnCancelExisting = nullptr;
    QPushButton* BtnApplyNew = nullptr;
    QPushButton* BtnCancelNew = nullptr;
    QWidget* GbLanguage = nullptr;
    QWidget* GbNotes = nullptr;
    std::vector<std::pair<QWidget*, int>> Captions;  // widget and its row of the text table
};

// Opens the dialog modally; true when it closed with OK (an account was created, changed or
// taken over).
bool OpenAccountDialog(TKennung& account, THTTPClient& client, kit::MessagePresenter& messages,
                       QWidget* parent);

}  // namespace grubnik::server
