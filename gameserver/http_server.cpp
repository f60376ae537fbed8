// cpp-httplib glue: the route, the request-size caps, the log and a clean stop on signals.
#include "gameserver/http_server.h"

#include <httplib.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "config/build_settings.h"

namespace grubnik::gameserver {
namespace {

// Keep-alive connections each hold a worker, so there are more workers than expected clients.
constexpr std::size_t WorkerThreads = 32;
constexpr std::size_t KeepAliveRequests = 10000;

// The path of the game's server address, e.g. "/grubnik/cmd.php".
std::string ScriptPath() {
    const std::string_view url = config::ServerBaseUrl;
    const auto scheme = url.find("://");
    const auto slash = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    return slash == std::string_view::npos ? "/" : std::string(url.substr(slash));
}

std::string_view QueryOf(const std::string& target) {
    const auto question = target.find('?');
    return question == std::string::npos ? std::string_view()
                                         : std::string_view(target).substr(question + 1);
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// One line per request; the query and its values never appear, only the command word.
void LogRequest(const httplib::Request& request, const Reply& reply,
                std::chrono::steady_clock::duration took) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    std::fprintf(stderr, "%s %s %s %d %s %lldus\n", UtcNow().c_str(), request.remote_addr.c_str(),
                 reply.Command.c_str(), reply.Status, reply.Outcome.c_str(),
                 static_cast<long long>(micros));
}

void Answer(httplib::Response& response, const Reply& reply) {
    response.status = reply.Status;
    response.set_content(reply.Body, reply.ContentType.c_str());
}

void Configure(httplib::Server& server, const RequestHandler& handler) {
    server.new_task_queue = [] { return new httplib::ThreadPool(WorkerThreads); };
    server.set_keep_alive_max_count(KeepAliveRequests);
    // Headers and body go out in separate writes; without this each reply waits for the
    // client's delayed acknowledgement (about 40 ms).
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(MaxQueryLength);
    server.Get(ScriptPath(), [&handler](const httplib::Request& req, httplib::Response& res) {
        const auto start = std::chrono::steady_clock::now();
        const Reply reply = handler.Handle(QueryOf(req.target));
        Answer(res, reply);
        LogRequest(req, reply, std::chrono::steady_clock::now() - start);
    });
    // Faults found by the HTTP layer itself (unknown address, over-long request line, a body
    // on a GET) get an error reply too; the handler's own error replies already have a body.
    server.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
        if (!res.body.empty()) return;
        const Reply reply = ErrorReply(res.status, "refused by the HTTP layer");
        Answer(res, reply);
        LogRequest(req, reply, {});
    });
}

}  // namespace

bool Serve(const RequestHandler& handler, const std::string& host, int port) {
    // Signals are taken by one waiting thread, which stops the server; the workers never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    httplib::Server server;
    Configure(server, handler);
    if (!server.bind_to_port(host.c_str(), port)) {
        std::fprintf(stderr, "grubnik-server: cannot listen on %s:%d\n", host.c_str(), port);
        return false;
    }
    std::thread stopper([&server, &stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.stop();
    });
    std::fprintf(stderr, "grubnik-server: listening on %s:%d%s\n", host.c_str(), port,
                 ScriptPath().c_str());
    const bool served = server.listen_after_bind();
    // A stop from elsewhere leaves the waiting thread; wake it so it can end.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return served;
}

}  // namespace grubnik::gameserver
