// devserver: the maker's API stand-in for the dev flavor and for manual runs.
//   devserver [--port N] [--host 127.0.0.1] [--seed DIR] [--goods N] [--serials N] [--state FILE]
// --goods / --serials serve that many generated records in the goods / serial pulls. --state keeps
// the day's sales, returns and shifts in FILE, so that a stop and start goes on with the same day.
// The server's time is the wall clock (a test moves it with POST /__dev/clock).
#include "tools/devserver/dev_server.h"
#include "tools/devserver/pull_feed.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The stand-in checks no credentials, so it only ever listens on this machine.
bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 18080;
    std::string host = "127.0.0.1";
    std::filesystem::path seed = devserver::DevServer::defaultSeedDir();
    int goods = 0;
    int serials = 0;
    std::filesystem::path state;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--port")
            port = std::atoi(argv[i + 1]);
        else if (key == "--host")
            host = argv[i + 1];
        else if (key == "--seed")
            seed = argv[i + 1];
        else if (key == "--goods")
            goods = std::atoi(argv[i + 1]);
        else if (key == "--serials")
            serials = std::atoi(argv[i + 1]);
        else if (key == "--state")
            state = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    if (!isLoopback(host)) {
        std::fprintf(stderr, "devserver listens on loopback addresses only, not %s\n", host.c_str());
        return 2;
    }

    // Signals are taken by sigwait below, not by a handler, so stopping is ordinary code.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    devserver::DevServer server(seed);
    if (!state.empty()) server.setStateFile(state);
    server.followWallClock();
    if (goods > 0) server.setPullFeed(devserver::kGoodsPullPath, devserver::PullFeed::generatedGoods(goods));
    if (serials > 0)
        server.setPullFeed(devserver::kSerialPullPath, devserver::PullFeed::generatedSerials(serials));
    const int bound = server.start(port, host);
    if (bound == 0) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%d, read the seed in %s or the state %s\n",
                     host.c_str(), port, seed.string().c_str(), state.string().c_str());
        return 1;
    }
    std::printf("devserver listening on %s\n", server.origin().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&signals, &received);
    server.stop();
    return 0;
}
