// The kit's message dialog: an icon for its kind beside the lines, the buttons in a row below.
#include "kit/message_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <array>
#include <utility>

namespace grubnik::kit {
namespace {

// MakeIcon searches this table by kind. Raise the count together with the rows: an entry left
// unfilled is zeroed, reads as Information and, being later, replaces that kind's icon.
constexpr std::array<std::pair<MessageKind, QStyle::StandardPixmap>, 4> KindIcons = {{
    {MessageKind::Information, QStyle::SP_MessageBoxInformation},
    {MessageKind::Warning, QStyle::SP_MessageBoxWarning},
    {MessageKind::Error, QStyle::SP_MessageBoxCritical},
    {MessageKind::Question, QStyle::SP_MessageBoxQuestion},
}};

constexpr int IconSize = 32;

QLabel* MakeIcon(MessageKind kind, QWidget* parent) {
    auto* icon = new QLabel(parent);
    for (const auto& [k, pixmap] : KindIcons) {
        if (k == kind) icon->setPixmap(parent->style()->standardIcon(pixmap).pixmap(IconSize));
    }
    icon->setAlignment(Qt::AlignTop);
    return icon;
}

}  // namespace

TDlgMessage::TDlgMessage(const MessageSpec& spec, QWidget* parent) : QDialog(parent) {
    setWindowTitle(spec.Title);
    setModal(true);
    auto* outer = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    body->addWidget(MakeIcon(spec.Kind, this));
    // Plain text: file names and player names must not be read as markup.
    auto* text = new QLabel(spec.Lines.join(QLatin1Char('\n')), this);
    text->setTextFormat(Qt::PlainText);
    body->addWidget(text, 1);
    outer->addLayout(body);
    // Without a caption checkBox_ stays null, which Answer reports as unchecked.
    if (!spec.CheckBoxText.isEmpty()) {
        checkBox_ = new QCheckBox(spec.CheckBoxText, this);
        checkBox_->setChecked(spec.CheckBoxChecked);
        outer->addWidget(checkBox_);
    }
    auto* row = new QHBoxLayout;
    row->addStretch();
    AddButtons(spec.Buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : spec.Buttons, *row);
    row->addStretch();
    outer->addLayout(row);
    // The dialog takes exactly the size its contents ask for, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);
}

void TDlgMessage::AddButtons(const QStringList& captions, QBoxLayout& row) {
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QPushButton(captions[i], this);
        // Enter presses the first button until the focus moves to another, which autoDefault then
        // makes the default.
        button->setDefault(i == 0);
        button->setAutoDefault(true);
        // i is captured by value, since each button must keep its own index after the loop.
        // chosen_ is set before accept(), which ends exec() in Show; closing the dialog in another
        // way leaves it at -1.
        connect(button, &QPushButton::clicked, this, [this, i] {
            chosen_ = i;
            accept();
        });
        row.addWidget(button);
    }
}

MessageAnswer TDlgMessage::Answer() const {
    return {chosen_, checkBox_ != nullptr && checkBox_->isChecked()};
}

MessageAnswer DialogPresenter::Show(QWidget* parent, const MessageSpec& spec) {
    TDlgMessage dialog(spec, parent);
    dialog.exec();
    // The dialog is closed but still alive here, so its choice and check box can be read and
    // copied out before it is destroyed.
    return dialog.Answer();
}

}  // namespace grubnik::kit
