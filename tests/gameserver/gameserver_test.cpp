// grubnik-server end to end: the real program on a loopback port, spoken to as the game does.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/container.h"
#include "data/value_stream.h"
#include "tests/gameserver/server_fixture.h"

namespace grubnik::gameserver::testing {
namespace {

namespace cmd = config::command;
namespace param = config::param;
using protocol::Parameters;
using protocol::TextReply;

// The string is built from the whole byte range, so zero bytes don't cut it short and a search
// also covers a binary file such as the database.
std::string ReadText(const std::filesystem::path& file) {
    const data::Bytes bytes = data::testing::ReadFileBytes(file);
    return {bytes.begin(), bytes.end()};
}

// Texts travel in code page 1252.
struct Credentials {
    // The values stay as the text the server sent, so they go back in later requests without
    // conversion.
    std::string AccountNo, UserName, Password;
};

// Only the last name and the e-mail address vary; the other values stay fixed, so a refusal can be
// put down to what the caller passed in. Data key, account number and password are left out, and
// callers append them where a command takes them. The city holds \xF6, which is ö as a single byte
// of code page 1252.
Parameters AccountParams(const std::string& lastName, const std::string& email) {
    return {{std::string(param::LastName), lastName},    {std::string(param::FirstName), "Ada"},
            {std::string(param::Street), "Hauptstr. 1"}, {std::string(param::Country), "D"},
            {std::string(param::PostCode), "12345"},     {std::string(param::City), "K\xF6ln"},
            {std::string(param::EMail), email},          {std::string(param::Language), "DE"},
            {std::string(param::InfoMails), "T"}};
}

// A refused creation is only recorded with EXPECT, since ASSERT can't be used in a function that
// returns a value; the caller then goes on with whatever the reply held. Accounts made here share
// one e-mail address and differ by last name, so the server must accept the same address twice.
Credentials CreateAccount(TestServer& server, const std::string& lastName = "Lovelace") {
    Parameters params = AccountParams(lastName, "ada@example.org");
    params.emplace_back(param::DataKey, std::string(64, 'k'));
    const TextReply reply = server.Send(cmd::CreateAccount, params);
    EXPECT_TRUE(reply.Answers(cmd::CreateAccount));
    return {reply.Value(param::AccountNo), reply.Value(param::UserName),
            reply.Value(param::Password)};
}

// Takes the list by value, so a caller can pass a braced list and get it back with the login added
// at the end.
Parameters WithLogin(Parameters params, const Credentials& c) {
    params.emplace_back(param::UserName, c.UserName);
    params.emplace_back(param::Password, c.Password);
    return params;
}

// An error reply: a readable text without the echo.
void ExpectErrorReply(const httplib::Result& result) {
    // ASSERT leaves only this helper: it keeps an empty result from being dereferenced below,
    // while the calling test carries on with its next request.
    ASSERT_TRUE(result);
    EXPECT_GE(result->status, 400);
    const TextReply reply = protocol::ReadTextReply(result->body);
    EXPECT_FALSE(reply.Value(config::ErrorName).empty()) << result->body;
    EXPECT_TRUE(reply.Value(config::EchoName).empty());
}

// Follows one account through its life. The steps build on each other: the confirmation made
// halfway is what the later updates must first keep and then lose.
TEST(GameServerAccounts, CreateFetchStatusAndUpdate) {
    TestServer server;
    const Credentials c = CreateAccount(server);
    EXPECT_EQ(c.Password.size(), 16u);
    // std::stoi throws on empty or non-numeric text, which fails the test as well.
    EXPECT_GT(std::stoi(c.AccountNo), 0);

    const Parameters login{{std::string(param::UserName), c.UserName},
                           {std::string(param::Password), c.Password}};
    TextReply fetched = server.Send(cmd::FetchAccount, login);
    ASSERT_TRUE(fetched.Answers(cmd::FetchAccount));
    EXPECT_EQ(fetched.Value(param::AccountNo), c.AccountNo);
    EXPECT_EQ(fetched.Value(param::City), "K\xF6ln");
    EXPECT_EQ(fetched.Value(param::DataKey), std::string(64, 'k'));
    EXPECT_EQ(fetched.Value(param::InfoMails), "T");
    EXPECT_EQ(server.Send(cmd::AccountStatus, login).Value(config::EMailConfirmedName), "F");

    // The admin command works on the database of the running server. The next status request must
    // already show the change, so a server that kept the old status in memory would fail here.
    ASSERT_EQ(RunAdmin(server.Db(), {"confirm-email", c.UserName}), 0);
    EXPECT_EQ(server.Send(cmd::AccountStatus, login).Value(config::EMailConfirmedName), "T");

    // Sends the full set of account values with a new last name. The account is picked by number
    // and password, without the user name, and the result says only whether the server accepted
    // the update.
    auto update = [&](const std::string& email, const std::string& password) {
        Parameters params = AccountParams("Byron", email);
        params.emplace_back(param::AccountNo, c.AccountNo);
        params.emplace_back(param::Password, password);
        return server.Send(cmd::UpdateAccount, params).Answers(cmd::UpdateAccount);
    };
    // The address is the unchanged one, so the password is the only reason for the refusal.
    EXPECT_FALSE(update("ada@example.org", "wrong-password"));
    // The same address in other letters stays confirmed; a new one must be confirmed again.
    EXPECT_TRUE(update("ADA@example.org", c.Password));
    EXPECT_EQ(server.Send(cmd::AccountStatus, login).Value(config::EMailConfirmedName), "T");
    EXPECT_TRUE(update("ada@elsewhere.org", c.Password));
    EXPECT_EQ(server.Send(cmd::AccountStatus, login).Value(config::EMailConfirmedName), "F");
    fetched = server.Send(cmd::FetchAccount, login);
    EXPECT_EQ(fetched.Value(param::LastName), "Byron");
    // The updates sent no data key, so the one stored at creation must still be there.
    EXPECT_EQ(fetched.Value(param::DataKey), std::string(64, 'k'));

    EXPECT_FALSE(server
                     .Send(cmd::FetchAccount, {{std::string(param::UserName), c.UserName},
                                               {std::string(param::Password), "x"}})
                     .Answers(cmd::FetchAccount));
}

// The password is searched for as plain text in both the log and the database file, and the secret
// is expected in a file of its own beside the database.
TEST(GameServerAccounts, SecretStaysOutsideTheDatabaseAndOutOfTheLog) {
    TestServer server;
    const Credentials c = CreateAccount(server);
    struct stat info {};
    ASSERT_EQ(::stat((server.Db().string() + ".secret").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions; 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(server.Db().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string log = ReadText(server.Log());
    // Shows that the log did record the account's creation; without this, a missing password would
    // prove nothing, as an empty log would pass too.
    EXPECT_NE(log.find(std::string(cmd::CreateAccount)), std::string::npos);
    EXPECT_EQ(log.find(c.Password), std::string::npos);
    const std::string db = ReadText(server.Db());
    EXPECT_EQ(db.find(c.Password), std::string::npos);
}

// Has three outcomes: a positive id for a new player, 0 when the server answers that the name is
// taken, and -1 when it refuses the request. Tests rely on the difference between the last two.
std::int64_t RegisterNickname(TestServer& server, const Credentials& c, const std::string& nick) {
    const TextReply reply =
        server.Send(cmd::RegisterNickname, WithLogin({{std::string(param::AccountNo), c.AccountNo},
                                                      {std::string(param::Nickname), nick}},
                                                     c));
    return reply.Answers(cmd::RegisterNickname) ? reply.IntValue(param::ServerId, -1) : -1;
}

// Returns the server's own word when it answers, such as "NO" for a taken name. "refused" is made
// up here for a reply that doesn't answer the command, so the two cases can't be mixed up.
std::string ChangeNickname(TestServer& server, const Credentials& c, std::int64_t serverId,
                           const std::string& nick) {
    const TextReply reply = server.Send(
        cmd::ChangeNickname, WithLogin({{std::string(param::AccountNo), c.AccountNo},
                                        {std::string(param::ServerId), std::to_string(serverId)},
                                        {std::string(param::Nickname), nick}},
                                       c));
    return reply.Answers(cmd::ChangeNickname) ? reply.Value(config::NickChangedName) : "refused";
}

TEST(GameServerNicknames, UniqueWithoutRegardToCaseAndOnlyForTheOwner) {
    TestServer server;
    const Credentials ada = CreateAccount(server, "Lovelace");
    const Credentials bob = CreateAccount(server, "Babbage");
    // The literal is split because a hex escape takes in all hex digits after it: "\xFCb" would be
    // read as one number. \xFC and \xDC are ü and Ü in code page 1252, so a comparison that folds
    // only A to Z would let the second registration through.
    const std::int64_t adaId = RegisterNickname(server, ada,
                                                "Gr\xFC"
                                                "bler");
    ASSERT_GT(adaId, 0);
    EXPECT_EQ(RegisterNickname(server, bob,
                               "GR\xDC"
                               "BLER"),
              0);
    const std::int64_t bobId = RegisterNickname(server, bob, "Bob");
    ASSERT_GT(bobId, 0);

    EXPECT_EQ(ChangeNickname(server, ada, adaId, "bob"), "NO");
    EXPECT_EQ(ChangeNickname(server, ada, adaId, "Ada"), config::NickChangedSuccess);
    // The new name matches the player's present one except for case, so the check for taken names
    // must leave out the player being renamed.
    EXPECT_EQ(ChangeNickname(server, ada, adaId, "ADA"), config::NickChangedSuccess);
    // Renaming someone else's player, or with a wrong password, is refused.
    EXPECT_EQ(ChangeNickname(server, bob, adaId, "Mallory"), "refused");
    Credentials forged = bob;
    // Has the 16 characters of a real password, so length alone can't be the reason for the
    // refusal.
    forged.Password = "AAAAAAAAAAAAAAAA";
    EXPECT_EQ(ChangeNickname(server, forged, bobId, "Mallory"), "refused");
    EXPECT_EQ(RegisterNickname(server, forged, "Mallory"), -1);
    // The account number must be the one of the login.
    forged = bob;
    // User name and password are Bob's and belong together; only the account number is wrong, so
    // checking the login alone would not be enough.
    forged.AccountNo = ada.AccountNo;
    EXPECT_EQ(RegisterNickname(server, forged, "Eve"), -1);
}

// Group 1 and level 3 are fixed, so the submitted scores land in the one list that the score test
// fetches.
bool SubmitScore(TestServer& server, const Credentials& c, std::int64_t serverId, int score,
                 const std::string& when) {
    return server
        .Send(cmd::SubmitScore, WithLogin({{std::string(param::Group), "1"},
                                           {std::string(param::Level), "3"},
                                           {std::string(param::Score), std::to_string(score)},
                                           {std::string(param::ServerId), std::to_string(serverId)},
                                           {std::string(param::Timestamp), when}},
                                          c))
        .Answers(cmd::SubmitScore);
}

TEST(GameServerScores, SubmittedScoresComeBackInOrderAndForgeriesAreRefused) {
    TestServer server;
    const Credentials ada = CreateAccount(server, "Lovelace");
    const Credentials bob = CreateAccount(server, "Babbage");
    const std::int64_t adaId = RegisterNickname(server, ada, "Ada");
    const std::int64_t bobId = RegisterNickname(server, bob, "Bob");
    // The arrival order 700, 900, 700 differs from the expected list 900, 700, 700, so the server
    // has to sort. Bob's two scores must both be kept.
    ASSERT_TRUE(SubmitScore(server, ada, adaId, 700, "2024-01-02 03:04:05"));
    ASSERT_TRUE(SubmitScore(server, bob, bobId, 900, "2024-01-02 03:04:06"));
    ASSERT_TRUE(SubmitScore(server, bob, bobId, 700, "2024-01-02 03:04:07"));

    Credentials forged = ada;
    forged.Password = "AAAAAAAAAAAAAAAA";
    // The four refused submissions each break one rule: a wrong password, another account's
    // player, an impossible date and a negative score. If one were stored, the line count below
    // would be off, and a 99999 would also take first place.
    EXPECT_FALSE(SubmitScore(server, forged, adaId, 99999, "2024-01-02 03:04:08"));
    EXPECT_FALSE(SubmitScore(server, ada, bobId, 99999, "2024-01-02 03:04:08"));
    EXPECT_FALSE(SubmitScore(server, ada, adaId, 100, "2024-13-40 10:00:00"));
    EXPECT_FALSE(SubmitScore(server, ada, adaId, -5, "2024-01-02 03:04:08"));

    const TextReply list = server.Send(
        cmd::FetchScores, {{std::string(param::Group), "1"}, {std::string(param::Level), "3"}});
    ASSERT_TRUE(list.Answers(cmd::FetchScores));
    // One line comes before the three scores, which therefore start at index 1.
    ASSERT_EQ(list.Lines().size(), 4u);
    EXPECT_TRUE(list.Lines()[1].starts_with("900\t"));
    // Equal scores in the order they arrived.
    EXPECT_TRUE(list.Lines()[2].starts_with("700\t"));
    EXPECT_TRUE(list.Lines()[2].ends_with("\t2024-01-02 03:04:05\tAda"));
    EXPECT_TRUE(list.Lines()[3].ends_with("\t2024-01-02 03:04:07\tBob"));
    // "900" and its tab take up 4 characters, so the server's time starts at index 4; a date and
    // time in the form 2024-01-02 03:04:05 is 19 characters long.
    const std::string serverTime = list.Lines()[1].substr(4, 19);
    EXPECT_GT(protocol::ParseDate(serverTime), protocol::ParseDate("2020-01-01 00:00:00"));

    const TextReply empty = server.Send(
        cmd::FetchScores, {{std::string(param::Group), "1"}, {std::string(param::Level), "4"}});
    EXPECT_TRUE(empty.Answers(cmd::FetchScores));
    // A level without scores is answered normally with just the leading line, not with an error.
    EXPECT_EQ(empty.Lines().size(), 1u);
}

// Gives nullopt when no body came back and also when the body is empty, since DescrambleBytes
// needs at least its first byte. The caller can't tell the two apart.
std::optional<data::Bytes> ScrambledPayload(TestServer& server, std::string_view command,
                                            const Parameters& params = {}) {
    const auto body = server.SendForBytes(command, params);
    if (!body) return std::nullopt;
    return protocol::DescrambleBytes(*body);
}

TEST(GameServerGroups, GroupListAndNames) {
    TestServer server({{"add-group", "0", "Einführung", "Tutorial", "0"},
                       {"add-group", "1", "Der Anfang", "The Beginning", "10"},
                       {"add-group", "7", "Sieben", "Seven", "12"}});
    const auto list = ScrambledPayload(server, cmd::GroupList);
    ASSERT_TRUE(list.has_value());
    data::ValueReader in(*list);
    // Numbers travel as strings in this reply. The group count comes first, then number and level
    // count for each group, so "1", "10" is group 1 with 10 levels.
    ASSERT_EQ(in.ReadString(), "3");
    const std::vector<std::string> expected{"0", "0", "1", "10", "7", "12"};
    for (const auto& text : expected) EXPECT_EQ(in.ReadString(), text);
    EXPECT_TRUE(in.Ok());
    EXPECT_TRUE(in.AtEnd());

    const auto names =
        ScrambledPayload(server, cmd::GroupNames, {{std::string(param::Group), "0"}});
    ASSERT_TRUE(names.has_value());
    // The two names come back in the order in which add-group took them.
    data::ValueReader nameReader(*names);
    EXPECT_EQ(nameReader.ReadString(), "Einf\xFChrung");  // code page 1252
    EXPECT_EQ(nameReader.ReadString(), "Tutorial");
    EXPECT_FALSE(
        ScrambledPayload(server, cmd::GroupNames, {{std::string(param::Group), "99"}}).has_value());
}

// A level file's payload as far as the server looks: marker, group, level, then the body.
data::Bytes LevelPayload(std::int32_t group, std::int32_t level) {
    // The writer appends to this buffer, so the order of the calls below is the layout of the
    // payload.
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(config::LevelMarker);
    out.WriteInt(group);
    out.WriteInt(level);
    out.WriteInt(5);
    out.WriteString("the rest of the level");
    return payload;
}

TEST(GameServerTutorial, LevelsNewerThanTheGivenTime) {
    TempFolder files;
    // The name holds group 0 and level 3 padded to four and five digits, the same numbers as in
    // the payload.
    const auto levelFile = files.Path() / "Level-0000-00003.zkv3";
    ASSERT_TRUE(data::SaveContainer(LevelPayload(0, 3), levelFile, config::ContentPassword));
    TestServer server(
        {{"add-group", "0", "Einführung", "Tutorial", "0"}, {"publish-level", levelFile.string()}});

    // This reply is a container packed with the content password, not a scrambled body like the
    // group replies. The body is tested before it is used, and a failed unpacking leaves the
    // payload empty, so the reads that follow fail too.
    auto download = [&](std::int64_t since) {
        const auto body = server.SendForBytes(cmd::TutorialLevels,
                                              {{std::string(param::Since), std::to_string(since)}});
        data::Bytes payload;
        EXPECT_TRUE(body && body->size() > 10 &&
                    data::UnpackContainer(*body, config::ContentPassword, payload));
        return payload;
    };
    // 86400 seconds are one day, so no level published during the test can be newer and the
    // download must come back with no levels.
    const auto tomorrow = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count() +
                          86400;
    data::Bytes none = download(tomorrow);
    data::ValueReader n0(none);
    EXPECT_EQ(n0.ReadString(), config::DownloadMarker);
    for (int expected : {1, 0, 0, 0, 0}) EXPECT_EQ(n0.ReadInt(), expected);  // ver, pkg, g, f, n
    EXPECT_TRUE(n0.Ok() && n0.AtEnd());

    // Day 0 of the protocol's dates lies in 1899, so the published level counts as newer.
    data::Bytes one = download(protocol::UnixSeconds(0.0));
    data::ValueReader n1(one);
    EXPECT_EQ(n1.ReadString(), config::DownloadMarker);
    // Only the last two numbers differ from the empty download: 3 is the first level sent and 1
    // the number of levels.
    for (int expected : {1, 0, 0, 3, 1}) EXPECT_EQ(n1.ReadInt(), expected);
    const data::Bytes level = LevelPayload(0, 3);
    // The level is preceded by its length. A wrong length ends the test here, as the raw read
    // below would no longer match the stream.
    ASSERT_EQ(n1.ReadInt(), static_cast<std::int32_t>(level.size()));
    // The level arrives as its bare payload: the server has taken it out of the file's own
    // container and packed the whole download instead.
    EXPECT_EQ(n1.ReadRaw(level.size()), level);
    EXPECT_TRUE(n1.Ok() && n1.AtEnd());

    // Publishing raised the group's level count.
    const auto list = ScrambledPayload(server, cmd::GroupList);
    ASSERT_TRUE(list.has_value());
    data::ValueReader groups(*list);
    // One group, number 0, with count 3. Only one file was published, so the count follows the
    // highest level number and not the number of files.
    for (std::string_view text : {"1", "0", "3"}) EXPECT_EQ(groups.ReadString(), text);
}

// A bundle in the form the build makes for the game: manifest and level files.
void WriteBundle(const std::filesystem::path& folder, const std::string& manifest,
                 const std::vector<std::pair<int, int>>& levels) {
    // The manifest is written byte for byte, so callers must supply the first line, the tabs and
    // the UTF-8 text themselves.
    data::testing::WriteFileBytes(folder / "groups.txt", data::testing::AsBytes(manifest));
    for (const auto& [group, level] : levels) {
        // A name such as Level-0001-00004.zkv3 takes 21 characters and the closing zero. The
        // widths are minimums, so larger numbers make it longer, and snprintf cuts off what
        // doesn't fit.
        char name[32];
        std::snprintf(name, sizeof name, "Level-%04d-%05d.zkv3", group, level);
        ASSERT_TRUE(data::SaveContainer(LevelPayload(group, level), folder / name,
                                        config::ContentPassword));
    }
}

TEST(GameServerContent, BundlesGiveGroupsAndTutorialLevels) {
    TempFolder tutorial, bundle;
    // \xC3\xBC is ü in UTF-8. No split literal is needed, as the h after it is not a hex digit.
    WriteBundle(tutorial.Path(), "grubnik3-bundle 1\n0\tEinf\xC3\xBChrung\tTutorial\n",
                {{0, 1}, {0, 2}});
    WriteBundle(bundle.Path(), "grubnik3-bundle 1\n1\tDer Anfang\tThe Beginning\n7\tS\tS\n",
                {{1, 1}, {1, 2}, {1, 4}});
    // Group 7 comes from add-group with 12 levels and is also named in the second bundle, which
    // has no level files for it.
    TestServer server({{"add-group", "7", "Sieben", "Seven", "12"}},
                      {"--data", tutorial.Path().string(), "--data", bundle.Path().string()});
    // Group 1 has the files 1, 2 and 4 and must be listed with 4, its highest level, although
    // there are only three of them.
    const auto list = ScrambledPayload(server, cmd::GroupList);
    ASSERT_TRUE(list.has_value());
    data::ValueReader groups(*list);
    // Counts from the files present; group 7 has none there and keeps its count.
    for (std::string_view text : {"3", "0", "2", "1", "4", "7", "12"}) {
        EXPECT_EQ(groups.ReadString(), text);
    }

    const auto body = server.SendForBytes(
        cmd::TutorialLevels,
        {{std::string(param::Since), std::to_string(protocol::UnixSeconds(0))}});
    data::Bytes payload;
    ASSERT_TRUE(body && data::UnpackContainer(*body, config::ContentPassword, payload));
    data::ValueReader in(payload);
    EXPECT_EQ(in.ReadString(), config::DownloadMarker);
    // The download starts at level 1 and holds two levels, both of group 0; the three levels of
    // group 1 must not be among them.
    for (int expected : {1, 0, 0, 1, 2}) EXPECT_EQ(in.ReadInt(), expected);
}

TEST(GameServerContent, ForeignManifestStopsTheStart) {
    TempFolder bundle;
    WriteBundle(bundle.Path(), "groups\n", {});
    // The manifest lacks the first line "grubnik3-bundle 1" that the accepted bundles carry. The
    // program must end with code 2, where a successful admin command gives 0.
    EXPECT_EQ(RunAdmin(bundle.Path() / "server.db",
                       {"--data", bundle.Path().string(), "confirm-email", "GR000001"}),
              2);
}

TEST(GameServerRobustness, BadRequestsGetErrorRepliesAndTheServerKeepsServing) {
    TestServer server;
    // A valid request that serves as the base for broken ones: one character cut off the end, then
    // the whole query sent to a wrong path.
    const std::string ping = protocol::BuildRequestQuery(cmd::Ping, {}, 7);
    ExpectErrorReply(server.Get("hello"));
    ExpectErrorReply(server.Get(""));
    ExpectErrorReply(server.Get(ping.substr(0, ping.size() - 1)));
    ExpectErrorReply(server.Get(protocol::BuildRequestQuery("NOSUCHCOMMAND", {}, 7)));
    ExpectErrorReply(server.Client().Get("/elsewhere?" + ping));
    // Over our cap, and over the HTTP layer's own limit for a request line.
    ExpectErrorReply(server.Get(protocol::BuildRequestQuery(
        cmd::FetchScores, {{std::string(param::Group), std::string(1500, '1')}}, 7)));
    ExpectErrorReply(server.Get(std::string(20000, 'A')));
    // Values at the limit are taken, one above is refused, whatever they hold.
    ExpectErrorReply(server.Get(protocol::BuildRequestQuery(
        cmd::CreateAccount, AccountParams(std::string(33, 'x'), "a@b.c"), 7)));
    // "1e3" is a number to a floating-point parser but not a plain integer, so it must be refused
    // and not read as 1 or 1000.
    ExpectErrorReply(server.Get(protocol::BuildRequestQuery(
        cmd::FetchScores, {{std::string(param::Group), "1"}, {std::string(param::Level), "1e3"}},
        7)));
    // Replies are made of name=value lines, so a line break kept inside a value would let it add a
    // line of its own to a later reply.
    ExpectErrorReply(server.Get(protocol::BuildRequestQuery(
        cmd::CreateAccount, AccountParams("Line\r\nECH=NEWACCT", "a@b.c"), 7)));

    // Quotes and dashes have a meaning in SQL, & and = in queries and replies. At 27 characters
    // the name is within the limit, so it must be accepted and come back unchanged.
    const std::string hostile = "O'Hara\"--&x=1;DROP accounts";
    // 128 percent signs must come back as 128: the percent sign starts an escape in URLs, so
    // decoding once too often would spoil the value.
    Parameters params = AccountParams(hostile, std::string(128, '%'));
    params.emplace_back(param::DataKey, "");
    const TextReply created = server.Send(cmd::CreateAccount, params);
    ASSERT_TRUE(created.Answers(cmd::CreateAccount));
    const TextReply fetched = server.Send(
        cmd::FetchAccount, {{std::string(param::UserName), created.Value(param::UserName)},
                            {std::string(param::Password), created.Value(param::Password)}});
    EXPECT_EQ(fetched.Value(param::LastName), hostile);
    EXPECT_EQ(fetched.Value(param::EMail), std::string(128, '%'));

    // The process that received all the bad requests must still be running, answer a ping and then
    // exit with 0; the log is printed if it doesn't.
    EXPECT_TRUE(server.Running());
    EXPECT_TRUE(server.Send(cmd::Ping).Answers(cmd::Ping));
    EXPECT_EQ(server.Stop(), 0) << ReadText(server.Log());
}

}  // namespace
}  // namespace grubnik::gameserver::testing
