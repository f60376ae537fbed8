// The message dialog of the kit: kind, title, text lines, buttons and an optional check box.
// Every message of the game goes through a MessagePresenter, so tests can record messages
// instead of running a modal loop.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QBoxLayout;
class QCheckBox;

namespace grubnik::kit {

enum class MessageKind { Information, Warning, Error, Question };

struct MessageSpec {
    MessageKind Kind = MessageKind::Information;
    QString Title;
    QStringList Lines;
    QStringList Buttons;   // captions; the first is the default; none: a single "OK"
    QString CheckBoxText;  // empty: no check box
    bool CheckBoxChecked = false;
};

struct MessageAnswer {
    int Button = -1;  // index into the captions; -1 when the dialog was closed without a choice
    bool Checked = false;
};

class TDlgMessage final : public QDialog {
    Q_OBJECT
public:
    TDlgMessage(const MessageSpec& spec, QWidget* parent);
    [[nodiscard]] MessageAnswer Answer() const;

private:
    void AddButtons(const QStringList& captions, QBoxLayout& row);

    int chosen_ = -1;
    QCheckBox* checkBox_ = nullptr;
};

class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows the message modally and returns the player's answer.
    virtual MessageAnswer Show(QWidget* parent, const MessageSpec& spec) = 0;
};

class DialogPresenter final : public MessagePresenter {
public:
    MessageAnswer Show(QWidget* parent, const MessageSpec& spec) override;
};

}  // namespace grubnik::kit
