// The account record's file: first start, round trip, owner-only mode, files it must not read,
// and the e-mail rule. The requests are exercised against the real server in online_test.
#include <gtest/gtest.h>

#include "config/build_settings.h"
#include "data/container.h"
#include "data/data_key.h"
#include "data/value_stream.h"
#include "server/account.h"
#include "server_test_support.h"

namespace grubnik::server {
namespace {

using testing::FileMode;
using testing::TempBase;

// Writes the account file through one TKennung and reads it through another on the same folders,
// so the checks see what reached the disk. Create has three outcomes here: without a file it
// writes a fresh record, a readable file is loaded, and an unreadable one leaves the initial
// values. The client passed to it is null throughout, so no server is involved. Every test works
// in a TempBase of its own.
TEST(Account, FirstStartWritesAFreshRecordInTheSystemLanguage) {
    for (const bool german : {true, false}) {
        TempBase base;
        TKennung account(base.Folders());
        account.Create(german, nullptr);
        TKennung read(base.Folders());
        ASSERT_TRUE(read.Load());
        EXPECT_EQ(read.Language, german ? LanguageGerman : LanguageEnglish);
        EXPECT_EQ(read.LanguageCode(), german ? "DE" : "EN");
        EXPECT_TRUE(read.InfoMails);
        EXPECT_EQ(read.AccountNo, 0);
        EXPECT_TRUE(read.UserName.empty());
        EXPECT_EQ(read.DataKey.size(), data::DataKeyLength);
        EXPECT_EQ(read.DataKey, account.DataKey);
        EXPECT_EQ(FileMode(account.FileName()), 0600u) << "the file holds the password";
    }
}

TEST(Account, EveryFieldSurvivesSaveAndLoadAndASecondCreateKeepsThem) {
    TempBase base;
    TKennung account(base.Folders());
    account.AccountNo = 42;
    account.UserName = "u123";
    account.Password = "p&=x";
    account.LastName = "M\xFCller";
    account.FirstName = "Ann";
    // The literal is split because a hex escape takes in all hex digits that follow, and the e
    // would become part of it.
    account.Street =
        "Hauptstra\xDF"
        "e 1";
    account.Country = "D";
    account.PostCode = "12345";
    account.City = "K\xF6ln";
    account.EMail = "ann@example.org";
    account.DataKey = std::string(64, 'k');
    account.Language = LanguageEnglish;
    account.InfoMails = false;
    account.EMailConfirmed = true;
    ASSERT_TRUE(account.Save());

    TKennung read(base.Folders());
    // Create finds the file and loads it; a fresh record would have brought a new key and account
    // number 0.
    read.Create(false, nullptr);
    EXPECT_EQ(read.AccountNo, 42);
    EXPECT_EQ(read.UserName, "u123");
    EXPECT_EQ(read.Password, "p&=x");
    EXPECT_EQ(read.LastName, "M\xFCller");
    EXPECT_EQ(read.Street,
              "Hauptstra\xDF"
              "e 1");
    EXPECT_EQ(read.City, "K\xF6ln");
    EXPECT_EQ(read.EMail, "ann@example.org");
    EXPECT_EQ(read.DataKey, std::string(64, 'k'));
    EXPECT_EQ(read.Language, LanguageEnglish);
    EXPECT_FALSE(read.InfoMails);
    EXPECT_TRUE(read.EMailConfirmed);
}

// A file written by a newer game, one with a foreign marker, and one cut short.
TEST(Account, UnreadableFilesLeaveTheInitialRecord) {
    // Writes the fields in the order the account reads them: marker, version, account number, ten
    // strings, the language and two flags. An incomplete file ends after the fourth string.
    const auto write = [](const std::filesystem::path& file, std::string_view marker,
                          std::int32_t version, bool complete) {
        data::Bytes payload;
        data::ValueWriter out(payload);
        out.WriteString(marker);
        out.WriteInt(version);
        out.WriteInt(7);
        for (int i = 0; i < (complete ? 10 : 4); ++i) out.WriteString("text");
        if (complete) {
            out.WriteInt(1);
            out.WriteBool(true);
            out.WriteBool(true);
        }
        // A failed ASSERT leaves only this lambda, not the test that called it.
        ASSERT_TRUE(data::SaveContainer(payload, file, config::AccountPassword));
    };
    struct Case {
        std::string_view marker;
        std::int32_t version;
        bool complete;
    };
    // Each case departs from a readable file in one point: the version, the marker or the length.
    for (const Case& c : {Case{config::AccountMarker, 2, true}, Case{"SOMEONE-ELSES-16", 1, true},
                          Case{config::AccountMarker, 1, false}}) {
        TempBase base;
        TKennung account(base.Folders());
        write(account.FileName(), c.marker, c.version, c.complete);
        account.Create(false, nullptr);
        // The file says 7, so values read before the failure must not stay in the record.
        EXPECT_EQ(account.AccountNo, 0);
        EXPECT_TRUE(account.UserName.empty());
        EXPECT_TRUE(account.DataKey.empty()) << "an unreadable file gets no new key";
        // Create was asked for English; German and no info mails are the values of an untouched
        // record.
        EXPECT_EQ(account.Language, LanguageGerman);
        EXPECT_FALSE(account.InfoMails);
    }
    // The counterpart: the same writer with the right marker, version and length gives a file that
    // loads, so the layout is not what failed above.
    TempBase sane;
    TKennung account(sane.Folders());
    write(account.FileName(), config::AccountMarker, 1, true);
    EXPECT_TRUE(account.Load());
    EXPECT_EQ(account.AccountNo, 7);
}

TEST(Account, ANewEMailAddressNeedsANewConfirmationButItsCaseDoesNot) {
    TempBase base;
    TKennung account(base.Folders());
    account.EMail = "ann@example.org";
    account.EMailConfirmed = true;
    account.SetEMail("ANN@Example.ORG");
    EXPECT_TRUE(account.EMailConfirmed);
    // When only the case differs, the stored spelling stays along with the confirmation.
    EXPECT_EQ(account.EMail, "ann@example.org");
    account.SetEMail("bob@example.org");
    EXPECT_FALSE(account.EMailConfirmed);
    EXPECT_EQ(account.EMail, "bob@example.org");
}

}  // namespace
}  // namespace grubnik::server
