// The main menu on page 0: the title and ten items drawn with the picture font into PBMenue, the
// keyboard and mouse rules, and the choice of player, group and level. The rules are plain
// functions over item numbers; TMenuPage applies them to the paint box and hands every action
// that leaves the menu to the window through MenuActions.
#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

#include "data/groups.h"
#include "data/players.h"
#include "kit/paint_box.h"
#include "presentation/picture_font.h"
#include "shell/language.h"

namespace grubnik::shell {

// Item numbers; 0 is "no item".
namespace item {
inline constexpr int None = 0;
inline constexpr int Name = 1;
inline constexpr int Gruppe = 2;
inline constexpr int Level = 3;
inline constexpr int Spielen = 4;
inline constexpr int Rangliste = 5;
inline constexpr int Infos = 6;
inline constexpr int Konto = 7;
inline constexpr int Optionen = 8;
inline constexpr int Homepage = 9;
inline constexpr int Beenden = 10;
}  // namespace item
inline constexpr int MenuItemCount = 10;

// Index k - 1 holds item k.
using MenuRects = std::array<QRect, MenuItemCount>;

// The layout of FormResize: full-width rows from y = 70, taller when the box has the room.
[[nodiscard]] MenuRects ItemRects(QSize box);
[[nodiscard]] QRect TitleRect(int width);

// Without a player only the items that need none can be chosen.
[[nodiscard]] bool UsableWithoutPlayer(int item);
[[nodiscard]] int ItemColour(int item, bool realPlayer, int selected, int hot);
// The item Up or Down selects from `selected` (0: none); without a player only the usable
// items are visited, and with no selection nothing moves.
[[nodiscard]] int ItemAbove(int selected, bool realPlayer);
[[nodiscard]] int ItemBelow(int selected, bool realPlayer);
[[nodiscard]] int HitTestMenu(const MenuRects& rects, QPoint point, bool realPlayer);

// A click counts only when the button goes up on the item it went down on.
struct MenuClick {
    int HotAtPress = item::None;

    void Press(int hit) { HotAtPress = hit; }
    [[nodiscard]] bool Completes(int hit) const { return hit == HotAtPress; }
};

// The homepage's host as item 9 shows it and the address OpenHomepage opens.
[[nodiscard]] QString HomepageHostText();
[[nodiscard]] QString HomepageAddress(Language language);

// What the menu asks of the window.
class MenuActions {
public:
    virtual ~MenuActions() = default;
    virtual void PlaySelectedLevel() = 0;
    virtual void ShowCurrentHighScores() = 0;
    virtual void ShowHelp() = 0;
    virtual void ShowAccount() = 0;
    virtual void ShowOptions() = 0;
    virtual void OpenHomepage() = 0;
    virtual void RequestClose() = 0;
    virtual void NewPlayer() = 0;
    virtual void EditPlayer() = 0;
    // A change of group or level: no row of the lists is new any more.
    virtual void ForgetNewEntries() = 0;
};

class TMenuPage final : public QObject {
    Q_OBJECT
public:
    // Everything passed in must outlive the menu; `language` is read at every repaint.
    TMenuPage(kit::PaintBox& pbMenue, data::TUserInfos& players, const data::TGrpInfos& groups,
              const Language& language, MenuActions& actions, QObject* parent = nullptr);

    // Nothing is drawn until the picture font exists.
    void SetFont(const presentation::PictureFont* font);
    void FormResize();
    void ApplyLanguageTexts();

    void PBMenuePaint();
    void DrawMenuItem(int k);
    void MenuKeyDown(int key);
    void SelectItem(int k);
    void ChangePlayer(int step);
    void ChangeGroup(int step);
    void ChangeLevel(int step);

    // The text item k shows now, caption and value.
    [[nodiscard]] QString ItemText(int k) const;
    [[nodiscard]] int SelectedItem() const { return selectedItem_; }
    [[nodiscard]] int HotItem() const { return hotItem_; }
    [[nodiscard]] const MenuRects& Rects() const { return rects_; }
    [[nodiscard]] bool RealPlayer() const;

    void PBMenueMouseMove(QPoint at);
    void PBMenueMouseDown(QPoint at);
    void PBMenueMouseUp(QPoint at);
    void PBMenueDblClick();
    void MouseLeave();

signals:
    // Left or Right on the name item chose another player.
    void PlayerChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetHotItem(int k);
    void Activate(int k, bool byMouse);
    [[nodiscard]] QString ValueText(int k) const;

    kit::PaintBox& pbMenue_;
    data::TUserInfos& players_;
    const data::TGrpInfos& groups_;
    const Language& language_;
    MenuActions& actions_;
    const presentation::PictureFont* font_ = nullptr;
    std::array<QString, MenuItemCount> captions_;
    MenuRects rects_{};
    MenuClick click_;
    int selectedItem_ = item::None;
    int hotItem_ = item::None;
};

}  // namespace grubnik::shell
