// Scores, groups, tutorial levels and the launcher's files.
#include <algorithm>
#include <limits>

#include "data/container.h"
#include "data/value_stream.h"
#include "gameserver/handler_parts.h"

namespace grubnik::gameserver {
namespace {

namespace param = config::param;

constexpr std::int64_t MaxNumber = 2147483647;
// The client shows at most 99 places and asks only below place 100, so 100 entries decide both.
constexpr int ScoreListLength = 100;
// The client sends the time of its last download in its own time zone; going back by the widest
// zone offset sends a level once too often rather than never.
constexpr std::int64_t WidestZoneOffset = 14 * 3600;
constexpr std::int32_t TutorialGroup = 0;
constexpr std::int32_t DownloadVersion = 1;
constexpr std::int32_t TutorialPackage = 0;

std::string ScoreLineText(const ScoreLine& line) {
    return std::to_string(line.Score) + "\t" +
           protocol::FormatDate(protocol::DateFromUnixSeconds(line.ServerTime)) + "\t" +
           line.ClientTime + "\t" + line.Nickname;
}

// Levels f..last in order; numbers without a published level get an empty record.
data::Bytes TutorialPayload(const std::vector<LevelRecord>& levels) {
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(config::DownloadMarker);
    out.WriteInt(DownloadVersion);
    out.WriteInt(TutorialPackage);
    out.WriteInt(TutorialGroup);
    const std::int32_t first = levels.empty() ? 0 : levels.front().Level;
    const std::int32_t count = levels.empty() ? 0 : levels.back().Level - first + 1;
    out.WriteInt(first);
    out.WriteInt(count);
    auto next = levels.begin();
    for (std::int32_t number = first; number < first + count; ++number) {
        if (next != levels.end() && next->Level == number) {
            out.WriteInt(static_cast<std::int32_t>(next->Payload.size()));
            out.WriteRaw(next->Payload);
            ++next;
        } else {
            out.WriteInt(0);
        }
    }
    return payload;
}

}  // namespace

Reply HandleSubmitScore(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    NewScore score;
    score.Group = static_cast<std::int32_t>(f.Int(param::Group, 0, limit::MaxGroup));
    score.Level = static_cast<std::int32_t>(f.Int(param::Level, 1, limit::MaxLevel));
    score.Score = static_cast<std::int32_t>(f.Int(param::Score, 0, MaxNumber));
    score.ServerId = f.Int(param::ServerId, 1, MaxNumber);
    score.ClientTime = f.DateText(param::Timestamp);
    const auto account = Authenticate(context, f);
    if (!f.Ok()) return InvalidReply(f);
    // Only the account that registered the player may post for it.
    if (!account || context.Store.PlayerAccount(score.ServerId) != account->AccountNo) {
        return RefusedReply();
    }
    score.ServerTime = context.Now;
    context.Store.AddScore(score);
    return TextReply(request);
}

Reply HandleFetchScores(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    const auto group = static_cast<std::int32_t>(f.Int(param::Group, 0, limit::MaxGroup));
    const auto level = static_cast<std::int32_t>(f.Int(param::Level, 1, limit::MaxLevel));
    if (!f.Ok()) return InvalidReply(f);
    std::vector<std::string> lines;
    for (const ScoreLine& line : context.Store.TopScores(group, level, ScoreListLength)) {
        lines.push_back(ScoreLineText(line));
    }
    return TextReply(request, lines);
}

// An unknown group gets an empty body, which the client reads as a failure.
Reply HandleGroupNames(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    const auto number = static_cast<std::int32_t>(f.Int(param::Group, 0, limit::MaxGroup));
    if (!f.Ok()) return InvalidReply(f);
    const auto group = context.Store.FindGroup(number);
    if (!group) return BytesReply({});
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(group->NameDE);
    out.WriteString(group->NameEN);
    return BytesReply(protocol::ScrambleBytes(payload, StartIndex()));
}

Reply HandleGroupList(const Context& context, const protocol::Request&) {
    const auto groups = context.Store.Groups();
    data::Bytes payload;
    data::ValueWriter out(payload);
    out.WriteString(std::to_string(groups.size()));
    for (const GroupRecord& group : groups) {
        out.WriteString(std::to_string(group.Number));
        out.WriteString(std::to_string(group.LevelCount));
    }
    return BytesReply(protocol::ScrambleBytes(payload, StartIndex()));
}

Reply HandleTutorialLevels(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    constexpr std::int64_t Bound = std::numeric_limits<std::int64_t>::max() / 2;
    const std::int64_t since = f.Int(param::Since, -Bound, Bound);
    if (!f.Ok()) return InvalidReply(f);
    const auto levels = context.Store.LevelsNewerThan(TutorialGroup, since - WidestZoneOffset);
    return BytesReply(data::PackContainer(TutorialPayload(levels), config::ContentPassword));
}

// The launcher's files as published; a missing one gets an empty body (a failure to it).
Reply HandleFetchFile(const Context& context, const protocol::Request& request) {
    RequestFields f(request);
    const std::string name = f.Text(param::FileName, limit::FileName, true);
    if (!f.Ok()) return InvalidReply(f);
    return BytesReply(context.Store.FindFile(name).value_or(Bytes{}));
}

}  // namespace grubnik::gameserver
