// Load on grubnik-server over loopback: 8 clients on keep-alive connections, each sending the
// next request as soon as the last reply is read. Reports requests per second and latency
// percentiles for FetchScores on a level with 10 000 scores and for SubmitScore.
//   bench_gameserver [--seconds N] [--clients N]
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gameserver/passwords.h"
#include "gameserver/sqlite_storage.h"
#include "tests/gameserver/server_fixture.h"

namespace grubnik::gameserver::bench {
namespace {

using namespace grubnik::gameserver::testing;
namespace cmd = config::command;
namespace param = config::param;
using Clock = std::chrono::steady_clock;

// Seeds a temporary database, starts the server on it as a child process and drives it with one
// thread per client, first with FetchScores, then with SubmitScore. Seed's logins supply the
// credentials for the submits, and RunLoad gathers latencies and failures into a Figures that
// Print turns into one line per command. The order in Run matters: the secret and the accounts
// must exist before the server starts, and the server gets a chance to answer a probe before
// timing begins.
constexpr int SeededScores = 10000;

// What one client needs to submit scores. The password is kept in plain text because the request
// carries it, while the storage is given only its hash.
struct Login {
    std::string UserName, Password;
    std::int64_t ServerId = 0;
};

// One account and one player per client, and SeededScores scores on group 1, level 1.
std::vector<Login> Seed(const std::filesystem::path& db, const std::filesystem::path& secretFile,
                        int clients) {
    std::string error;
    // The server is later started with this same secret file, so the hashes stored here match the
    // ones it computes at login.
    const auto secret = LoadOrCreateSecret(secretFile, error);
    if (!secret) throw std::runtime_error(error);
    const PasswordHasher hasher(*secret);
    SqliteStorage storage(db);
    std::vector<Login> logins;
    for (int i = 0; i < clients; ++i) {
        const std::string password = PasswordHasher::NewPassword();
        AccountFields fields{"Load", "Test", "", "", "", "", "load@example.org", "EN", false, ""};
        const Account account = storage.CreateAccount(fields, hasher.Hash(password));
        const std::string nick = "Loader" + std::to_string(i);
        const auto serverId =
            storage.RegisterNickname(account.AccountNo, nick, "loader" + std::to_string(i));
        // A nickname that could not be registered leaves the ServerId at 0.
        logins.push_back({account.UserName, password, serverId.value_or(0)});
    }
    // 7919 shares no factor with 100000, so the 10 000 scores are all different and arrive
    // unsorted: i = 1 gives 7919, i = 13 gives 102947 % 100000 = 2947. The players take turns
    // through i % clients, which needs at least one client.
    for (int i = 0; i < SeededScores; ++i) {
        storage.AddScore({1, 1, (i * 7919) % 100000, logins[i % clients].ServerId, 1700000000 + i,
                          "2024-01-02 03:04:05"});
    }
    return logins;
}

struct Figures {
    std::size_t Requests = 0, Failures = 0;
    double Seconds = 0;
    std::vector<double> LatenciesMs;
};

using QueryMaker = std::function<std::string(int client, std::mt19937& random)>;

// Each client is a closed loop: it sends its next request only after the last reply, so a slower
// server also receives fewer requests.
Figures RunLoad(int port, int clients, double seconds, const QueryMaker& makeQuery,
                std::string_view command) {
    // One slot per client, sized before the threads start. Each thread writes only its own slot
    // and the slots are read after the join, so no lock is needed.
    std::vector<std::vector<double>> latencies(clients);
    std::vector<std::size_t> failures(clients, 0);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int c = 0; c < clients; ++c) {
        // The index is captured by value because the loop changes it; the references stay valid
        // because the threads are joined before this function returns.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            std::mt19937 random(c + 1);
            // Relaxed order is enough: the flag guards no other data, and the join makes the
            // results visible.
            while (!stop.load(std::memory_order_relaxed)) {
                const std::string target = ScriptPath() + "?" + makeQuery(c, random);
                const auto sent = Clock::now();
                const auto result = client.Get(target);
                const auto took = Clock::now() - sent;
                // Recorded before the reply is checked, so failed requests count among Requests
                // and in the percentiles, while parsing the reply is left out of the latency.
                latencies[c].push_back(std::chrono::duration<double, std::milli>(took).count());
                if (!result || !protocol::ReadTextReply(result->body).Answers(command)) {
                    ++failures[c];
                }
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (auto& thread : threads) thread.join();
    Figures figures;
    // Taken after the join, so the time includes the requests that were still under way when stop
    // was set, just as their count does.
    figures.Seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (int c = 0; c < clients; ++c) {
        figures.LatenciesMs.insert(figures.LatenciesMs.end(), latencies[c].begin(),
                                   latencies[c].end());
        figures.Failures += failures[c];
    }
    figures.Requests = figures.LatenciesMs.size();
    // Percentile relies on ascending order.
    std::sort(figures.LatenciesMs.begin(), figures.LatenciesMs.end());
    return figures;
}

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
    return sorted[index];
}

void Print(const char* name, const Figures& f, int clients) {
    std::printf(
        "%-12s %d clients  %8zu requests  %8.0f req/s  p50 %6.2f ms  p99 %6.2f ms  "
        "failures %zu\n",
        name, clients, f.Requests, static_cast<double>(f.Requests) / f.Seconds,
        Percentile(f.LatenciesMs, 0.50), Percentile(f.LatenciesMs, 0.99), f.Failures);
}

std::string FetchQuery(std::mt19937& random) {
    return protocol::BuildRequestQuery(
        cmd::FetchScores, {{std::string(param::Group), "1"}, {std::string(param::Level), "1"}},
        protocol::DrawStartIndex(random));
}

// Submits go to level 2, which keeps them out of the seeded list that FetchQuery reads on level 1.
std::string SubmitQuery(const Login& login, std::mt19937& random) {
    const int score = std::uniform_int_distribution<int>(0, 99999)(random);
    return protocol::BuildRequestQuery(
        cmd::SubmitScore,
        {{std::string(param::Group), "1"},
         {std::string(param::Level), "2"},
         {std::string(param::Score), std::to_string(score)},
         {std::string(param::ServerId), std::to_string(login.ServerId)},
         {std::string(param::Timestamp), "2024-01-02 03:04:05"},
         {std::string(param::UserName), login.UserName},
         {std::string(param::Password), login.Password}},
        protocol::DrawStartIndex(random));
}

int Run(double seconds, int clients) {
    if (!InitCrypto()) return 1;
    // Declared before the server, so it is destroyed after it and the folder outlives the
    // ChildProcess object.
    TempFolder folder;
    const auto db = folder.Path() / "bench.db";
    const auto secret = folder.Path() / "bench.secret";
    const std::vector<Login> logins = Seed(db, secret, clients);
    const int port = FreePort();
    ChildProcess server({ServerProgram.string(), "--listen", "127.0.0.1:" + std::to_string(port),
                         "--db", db.string(), "--secret-file", secret.string()},
                        folder.Path() / "server.log");
    httplib::Client probe("127.0.0.1", port);
    std::mt19937 probeRandom;
    // Up to 200 tries with 25 ms between them, about 5 seconds of waiting. Any HTTP reply ends the
    // wait, whatever it says.
    for (int i = 0; i < 200 && !probe.Get(ScriptPath() + "?" + FetchQuery(probeRandom)); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    Print("FetchScores",
          RunLoad(
              port, clients, seconds, [](int, std::mt19937& r) { return FetchQuery(r); },
              cmd::FetchScores),
          clients);
    Print("SubmitScore",
          RunLoad(
              port, clients, seconds,
              [&logins](int c, std::mt19937& r) { return SubmitQuery(logins[c], r); },
              cmd::SubmitScore),
          clients);
    return 0;
}

}  // namespace
}  // namespace grubnik::gameserver::bench

int main(int argc, char** argv) {
    double seconds = 5;
    int clients = 8;
    // Options are read in pairs; an unknown pair is skipped and a last argument without a value is
    // ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seconds") == 0) seconds = std::atof(argv[i + 1]);
        if (std::strcmp(argv[i], "--clients") == 0) clients = std::atoi(argv[i + 1]);
    }
    // atof and atoi return 0 for text that is not a number, so such input ends here too.
    if (seconds <= 0 || clients < 1) return 2;
    return grubnik::gameserver::bench::Run(seconds, clients);
}
