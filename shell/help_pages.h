// The two help pages of the page book (2 German, 3 English): ten tabs of help text, back and
// next buttons and the "Esc / Return" label. The window adds one THelpPage per language, hands
// it keys through InfoPageKey (key-down) and InfoPageKeyUp, and answers Leave by showing the
// menu page (and the new-player dialog while no player exists).
#pragma once

#include <QString>
#include <QWidget>

#include <vector>

#include "shell/language.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace grubnik::shell {

inline constexpr int HelpTabCount = 10;

struct HelpTab {
    const char* Caption;
    std::vector<const char*> Paragraphs;  // UTF-8; one centred paragraph each
};
// The ten tabs in their order, in one language.
[[nodiscard]] const std::vector<HelpTab>& HelpTabs(Language language);
// The text of one tab as the rich-text field shows it.
[[nodiscard]] QString HelpTabHtml(const HelpTab& tab);

// Which of back and next may be pressed on tab `index` of `count`.
struct HelpButtons {
    bool Back;
    bool Next;
};
[[nodiscard]] HelpButtons HelpButtonsFor(int index, int count);

// What a key does on a help page.
enum class HelpKeyAction { None, Leave };
[[nodiscard]] HelpKeyAction HelpKeyDown(int key);
[[nodiscard]] HelpKeyAction HelpKeyUp(int key);

class THelpPage final : public QWidget {
    Q_OBJECT
public:
    explicit THelpPage(Language language, QWidget* parent = nullptr);

    void UpdateHelpButtons();
    void ShowTab(int index);
    [[nodiscard]] int CurrentTab() const;
    // Key-down of the page: Return leaves; the arrows do nothing.
    void InfoPageKey(int key);
    // Key release of the page: Escape leaves.
    void InfoPageKeyUp(int key);

    [[nodiscard]] QTabWidget* PageControl() const { return pageControl_; }
    [[nodiscard]] QPushButton* BackButton() const { return back_; }
    [[nodiscard]] QPushButton* NextButton() const { return next_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // The player asked to return to the menu.
    void Leave();

private:
    void PCHilfeChange();
    void BtnZurueckClick();
    void BtnWeiterClick();
    void Label1Click();

    QTabWidget* pageControl_;
    QPushButton* back_;
    QPushButton* next_;
    QLabel* label_;
};

}  // namespace grubnik::shell
