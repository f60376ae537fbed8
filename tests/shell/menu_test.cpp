// The main menu's rules: keyboard navigation with and without a player, the mouse click rule,
// the bounds of the level choice, and the keys reaching the menu through the window.
#include "shell/menu_page.h"

#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

// Checks the menu on two levels: the free functions that find the next item, lay out the rows,
// hit-test a point and pick a colour, and then the page itself, driven by direct mouse and key
// calls. Items are numbered from 1 but the row rectangles from 0, so item k lies at index k - 1.
// The page works on real player and group objects, with a recorder standing in for the window's
// actions. A test adds its players first, then makes the page, and compares the recorded calls,
// the selection and the item texts.
struct KeyCase {
    int From;
    int Up, Down;
};

TEST(MenuKeys, UpAndDownWithAPlayerVisitEveryItemInACircle) {
    for (int k = 1; k <= MenuItemCount; ++k) {
        // The 10 is written out on purpose of the check: with an eleventh item, the step below 10
        // would give 11 and fail here.
        EXPECT_EQ(ItemBelow(k, true), k == 10 ? 1 : k + 1) << k;
        EXPECT_EQ(ItemAbove(k, true), k == 1 ? 10 : k - 1) << k;
    }
    // With nothing selected, Down enters the circle at the top and Up at the bottom.
    EXPECT_EQ(ItemBelow(item::None, true), item::Name);
    EXPECT_EQ(ItemAbove(item::None, true), item::Beenden);
}

TEST(MenuKeys, WithoutAPlayerOnlyTheUsableItemsAreVisited) {
    // Each row holds an item, the one above it and the one below it. Going down visits 1, 6, 7, 9,
    // 10 and then 1 again; going up is the reverse. The rows for 2 to 5 and for 8 start on an item
    // that is itself skipped: from 4, Up gives 1 and Down gives 6. From 0 neither key moves.
    const KeyCase cases[] = {
        {0, 0, 0}, {1, 10, 6}, {2, 1, 6}, {3, 1, 6},  {4, 1, 6},  {5, 1, 6},
        {6, 1, 7}, {7, 6, 9},  {8, 7, 9}, {9, 7, 10}, {10, 9, 1},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(ItemAbove(c.From, false), c.Up) << c.From;
        EXPECT_EQ(ItemBelow(c.From, false), c.Down) << c.From;
    }
}

TEST(MenuLayout, RowsAreTallerWhenThePaintBoxHasTheRoomAndGreyItemsCannotBeHit) {
    const MenuRects tall = ItemRects(QSize(966, 551));
    // A QRect made from two points includes both corners, so the first row covers y 70 to 108 and
    // is 39 high, although the rows are 38 apart.
    EXPECT_EQ(tall[0], QRect(QPoint(0, 70), QPoint(966, 108)));
    EXPECT_EQ(tall[9].top(), 70 + 9 * 38);
    EXPECT_EQ(ItemRects(QSize(966, 397))[1].top(), 70 + 34);

    const QPoint onPlay = tall[item::Spielen - 1].center();
    EXPECT_EQ(HitTestMenu(tall, onPlay, true), item::Spielen);
    EXPECT_EQ(HitTestMenu(tall, onPlay, false), item::None);
    EXPECT_EQ(HitTestMenu(tall, tall[item::Infos - 1].center(), false), item::Infos);
    EXPECT_EQ(HitTestMenu(tall, QPoint(10, 20), true), item::None);  // the title
    // The checks go by priority. Without a player the item is grey even if the third argument
    // names it. With one, a match in the third argument gives orange although the fourth matches
    // too, a match in the fourth alone gives green, and no match gives yellow.
    EXPECT_EQ(ItemColour(item::Spielen, false, item::Spielen, 0), presentation::colour::Grey);
    EXPECT_EQ(ItemColour(item::Spielen, true, item::Spielen, item::Spielen),
              presentation::colour::Orange);
    EXPECT_EQ(ItemColour(item::Spielen, true, 0, item::Spielen), presentation::colour::Green);
    EXPECT_EQ(ItemColour(item::Spielen, true, 0, 0), presentation::colour::Yellow);
}

// Records which of the menu's actions ran.
class RecordingActions final : public MenuActions {
public:
    void PlaySelectedLevel() override { Calls.push_back("play"); }
    void ShowCurrentHighScores() override { Calls.push_back("scores"); }
    void ShowHelp() override { Calls.push_back("help"); }
    void ShowAccount() override { Calls.push_back("account"); }
    void ShowOptions() override { Calls.push_back("options"); }
    void OpenHomepage() override { Calls.push_back("homepage"); }
    void RequestClose() override { Calls.push_back("close"); }
    void NewPlayer() override { Calls.push_back("new"); }
    void EditPlayer() override { Calls.push_back("edit"); }
    void ForgetNewEntries() override { Calls.push_back("forget"); }
    std::vector<std::string> Calls;
};

class MenuTest : public ::testing::Test {
protected:
    MenuTest()
        : folders_(temp_.Path() / "Tessaly" / ""),
          groups_(folders_, {}),
          players_(folders_, groups_, {}) {
        groups_.Defaults();
        // The temporary folder is new and holds no players' file, so the result says nothing of
        // interest and is dropped.
        static_cast<void>(players_.Load("Users.dat"));  // only the placeholder
    }

    // Made on request, so that a test can add players first. A second call destroys the earlier
    // page and leaves references to it dangling. On reads the page's rectangles, so it may be used
    // only after this call.
    TMenuPage& Menu() {
        menu_ = std::make_unique<TMenuPage>(box_, players_, groups_, language_, actions_);
        return *menu_;
    }
    QPoint On(int k) const { return menu_->Rects()[static_cast<std::size_t>(k - 1)].center(); }

    QApplication& app_ = test::App();  // before the paint box
    test::TempFolder temp_;
    // C++ initialises members in the order of their declaration: the groups are built from the
    // folders, and the players from both, so these three must stay in this order.
    data::Folders folders_;
    data::TGrpInfos groups_;
    data::TUserInfos players_;
    Language language_ = Language::German;
    kit::PaintBox box_{QSize(966, 551), nullptr};
    RecordingActions actions_;
    // Declared last and so destroyed first, while the paint box, the players and the actions it
    // was given still exist.
    std::unique_ptr<TMenuPage> menu_;
};

TEST_F(MenuTest, AClickCountsOnlyWhenTheButtonGoesUpOnTheItemItWentDownOn) {
    players_.AddPlayer("ANNA");
    TMenuPage& menu = Menu();
    menu.SelectItem(item::Name);
    menu.PBMenueMouseDown(On(item::Spielen));
    EXPECT_EQ(menu.HotItem(), item::Spielen);
    // Letting go on another item drops the click: no action runs, and the selection stays on the
    // name although the play item was pressed.
    menu.PBMenueMouseUp(On(item::Optionen));
    EXPECT_TRUE(actions_.Calls.empty());
    EXPECT_EQ(menu.HotItem(), item::None);
    EXPECT_EQ(menu.SelectedItem(), item::Name);

    menu.PBMenueMouseDown(On(item::Optionen));
    menu.PBMenueMouseUp(On(item::Optionen));
    EXPECT_EQ(actions_.Calls, std::vector<std::string>{"options"});
    EXPECT_EQ(menu.SelectedItem(), item::Optionen);

    // A click on LEVEL only selects it; Return on it plays.
    menu.PBMenueMouseDown(On(item::Level));
    menu.PBMenueMouseUp(On(item::Level));
    EXPECT_EQ(actions_.Calls.size(), 1u);
    menu.MenuKeyDown(Qt::Key_Return);
    EXPECT_EQ(actions_.Calls.back(), "play");

    // A click on empty space removes the keyboard selection.
    menu.PBMenueMouseDown(QPoint(5, 540));
    menu.PBMenueMouseUp(QPoint(5, 540));
    EXPECT_EQ(menu.SelectedItem(), item::None);
    menu.MenuKeyDown(Qt::Key_Up);
    EXPECT_EQ(menu.SelectedItem(), item::Beenden);
}

TEST_F(MenuTest, TheLevelStaysBetweenOneAndTheHighestOpenedLevel) {
    data::TUserInfo& anna = players_.AddPlayer("ANNA");
    anna.OpenLevels(4);
    anna.ChooseLevel(4);
    TMenuPage& menu = Menu();
    menu.SelectItem(item::Level);
    menu.MenuKeyDown(Qt::Key_Right);
    EXPECT_EQ(anna.CurrentLevel(), 4);
    EXPECT_EQ(menu.ItemText(item::Level), "LEVEL: 004/004");
    // Three steps lead from 4 to 1; the other two must have no effect on the level.
    for (int i = 0; i < 5; ++i) menu.MenuKeyDown(Qt::Key_Left);
    EXPECT_EQ(anna.CurrentLevel(), 1);
    EXPECT_EQ(actions_.Calls.back(), "forget");
}

TEST_F(MenuTest, LeftOnTheFirstPlayerWrapsToTheLastAndReturnOnNameOpensTheRightDialog) {
    // Added as BERT, then ANNA, but the circle below runs ANNA, BERT, placeholder: it does not
    // follow the order in which players were added.
    players_.AddPlayer("BERT");
    players_.AddPlayer("ANNA");
    TMenuPage& menu = Menu();
    menu.SelectItem(item::Name);
    std::vector<QString> names;
    // Each pass reads the name and then moves on. The fourth name is read after three moves and
    // the fourth move goes on to BERT, which is why one Left follows to get back to ANNA.
    for (int i = 0; i < 4; ++i) {
        names.push_back(menu.ItemText(item::Name));
        menu.MenuKeyDown(Qt::Key_Right);
    }
    menu.MenuKeyDown(Qt::Key_Left);  // back on the first
    // Past the last entry, the placeholder included, the list starts again.
    EXPECT_EQ(names,
              (std::vector<QString>{"NAME: ANNA", "NAME: BERT", "NAME: ????", "NAME: ANNA"}));
    menu.MenuKeyDown(Qt::Key_Left);
    EXPECT_EQ(menu.ItemText(item::Name), "NAME: ????");
    EXPECT_FALSE(menu.RealPlayer());
    menu.MenuKeyDown(Qt::Key_Return);
    menu.MenuKeyDown(Qt::Key_Left);
    EXPECT_EQ(menu.ItemText(item::Name), "NAME: BERT");
    menu.MenuKeyDown(Qt::Key_Return);
    // The whole record is compared, so it also shows that walking from player to player ran no
    // action, not even "forget".
    EXPECT_EQ(actions_.Calls, (std::vector<std::string>{"new", "edit"}));
}

}  // namespace
}  // namespace grubnik::shell
