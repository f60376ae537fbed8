// The help pages: ten tabs in each language, back and next with their enabling at both ends,
// and the keys and the label that lead back to the menu.
#include "shell/help_pages.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>

#include "tests/shell/shell_test_support.h"

namespace grubnik::shell {
namespace {

// The tests drive a help page through its buttons, tabs, key methods and label, once per language
// given by GetParam. Which buttons are enabled follows from the current tab, however it was
// reached. Leaving is reported through the Leave signal, which the key test counts: Return and
// Enter leave on the press, Escape on the release.
class HelpPageTest : public ::testing::TestWithParam<Language> {
protected:
    // Widgets need the application object to exist before the page is built.
    HelpPageTest() { test::App(); }
};

TEST_P(HelpPageTest, NextAndBackWalkTheTenTabsWithTheButtonsEnabledInBetween) {
    THelpPage page(GetParam());
    // Stops the test on failure, because the walk below depends on the count.
    ASSERT_EQ(page.PageControl()->count(), HelpTabCount);
    EXPECT_EQ(page.CurrentTab(), 0);
    EXPECT_FALSE(page.BackButton()->isEnabled());
    EXPECT_TRUE(page.NextButton()->isEnabled());
    for (int tab = 1; tab < HelpTabCount; ++tab) {
        page.NextButton()->click();
        EXPECT_EQ(page.CurrentTab(), tab);
        EXPECT_TRUE(page.BackButton()->isEnabled()) << tab;
        // Next goes off at the last tab: with ten tabs, at index 9.
        EXPECT_EQ(page.NextButton()->isEnabled(), tab < HelpTabCount - 1) << tab;
    }
    page.NextButton()->click();  // a disabled button does nothing
    EXPECT_EQ(page.CurrentTab(), HelpTabCount - 1);
    for (int tab = HelpTabCount - 2; tab >= 0; --tab) page.BackButton()->click();
    EXPECT_EQ(page.CurrentTab(), 0);
    EXPECT_FALSE(page.BackButton()->isEnabled());
    // Choosing a tab directly updates the buttons as well.
    page.PageControl()->setCurrentIndex(HelpTabCount - 1);
    EXPECT_TRUE(page.BackButton()->isEnabled());
    EXPECT_FALSE(page.NextButton()->isEnabled());
}

TEST_P(HelpPageTest, EveryTabHasACaptionAndText) {
    THelpPage page(GetParam());
    for (int tab = 0; tab < page.PageControl()->count(); ++tab) {
        EXPECT_FALSE(page.PageControl()->tabText(tab).isEmpty()) << tab;
        // The tab's widget is itself the text browser, and toPlainText leaves markup out of the
        // length.
        auto* text = qobject_cast<QTextBrowser*>(page.PageControl()->widget(tab));
        ASSERT_NE(text, nullptr);
        EXPECT_GT(text->toPlainText().size(), 60) << tab;
    }
}

TEST_P(HelpPageTest, ReturnEscapeAndTheLabelLeaveTheArrowsDoNot) {
    THelpPage page(GetParam());
    int leaves = 0;
    QObject::connect(&page, &THelpPage::Leave, [&leaves] { ++leaves; });
    // Escape is in this list since its press does nothing; its release further down leaves.
    for (const int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Escape}) {
        page.InfoPageKey(key);
    }
    // Return's release must not leave, or one keystroke would leave twice.
    page.InfoPageKeyUp(Qt::Key_Return);
    EXPECT_EQ(leaves, 0);
    EXPECT_EQ(page.CurrentTab(), 0);
    page.InfoPageKey(Qt::Key_Return);
    EXPECT_EQ(leaves, 1);
    page.InfoPageKey(Qt::Key_Enter);
    EXPECT_EQ(leaves, 2);
    page.InfoPageKeyUp(Qt::Key_Escape);
    EXPECT_EQ(leaves, 3);
    const char* labelName = GetParam() == Language::German ? "Label1" : "Label2";
    auto* label = page.findChild<QLabel*>(QString::fromLatin1(labelName));
    ASSERT_NE(label, nullptr);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once, so the count is already up on the next line and the event can
    // live on the stack.
    QApplication::sendEvent(label, &release);
    EXPECT_EQ(leaves, 4);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HelpPageTest,
                         ::testing::Values(Language::German, Language::English));

TEST(HelpPages, EachLanguageHasItsOwnControlNames) {
    // This test has no fixture to set up the application, so it does so itself.
    test::App();
    THelpPage german(Language::German);
    THelpPage english(Language::English);
    EXPECT_EQ(german.PageControl()->objectName(), "PCHilfe");
    EXPECT_EQ(german.BackButton()->text(), QString::fromUtf8("Zurück"));
    EXPECT_EQ(german.NextButton()->objectName(), "BtnWeiter");
    EXPECT_EQ(german.PageControl()->tabText(0), QString::fromUtf8("Hauptmenü"));
    EXPECT_EQ(english.PageControl()->objectName(), "PCHelp");
    EXPECT_EQ(english.BackButton()->objectName(), "BtnBack");
    EXPECT_EQ(english.NextButton()->text(), "Next");
    // Index 9 is the last of the ten tabs.
    EXPECT_EQ(english.PageControl()->tabText(9), "Miscellaneous");
}

}  // namespace
}  // namespace grubnik::shell
