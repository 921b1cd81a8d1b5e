// The cold start of the installed program: wall time from its launch until the sign-in
// page is up, and its peak resident memory there, beside a bare Qt window started the
// same way (this program itself, run with --bare-window).
//
// Each launch gets a fresh home and data folder and the offscreen platform. The sign-in
// page is known to be up when it asks for its countries: its bloc does so as the page is
// built. The API, gateway and static hosts all point at a loopback listener here, which
// notes that request and refuses every request, so nothing leaves the machine.
#include "bench/support/peak_memory.h"

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr auto kGiveUpAfter = std::chrono::seconds(60);
constexpr const char* kShownLine = "bare window shown\n";

// The anchor: a plain window of a few controls that says when it has been painted once.
class BareWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent* event) override {
        QWidget::paintEvent(event);
        if (announced_) return;
        announced_ = true;
        std::fputs(kShownLine, stdout);
        std::fflush(stdout);
    }

private:
    bool announced_ = false;
};

int RunBareWindow(int argc, char** argv) {
    QApplication app(argc, argv);
    BareWindow window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Sign in")));
    auto* account = new QLineEdit;
    account->setAccessibleName(QStringLiteral("Account"));
    layout->addWidget(account);
    auto* password = new QLineEdit;
    password->setAccessibleName(QStringLiteral("Password"));
    password->setEchoMode(QLineEdit::Password);
    layout->addWidget(password);
    auto* signIn = new QPushButton(QStringLiteral("Sign in"));
    signIn->setAccessibleName(QStringLiteral("Sign in"));
    layout->addWidget(signIn);
    window.resize(1280, 720);
    window.show();
    return app.exec();
}

// Loopback HTTP that refuses everything and tells whether a request's target held a text.
class RefusingListener {
public:
    RefusingListener() {
        fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd_, 16) != 0 ||
            getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
        origin_ = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    }
    ~RefusingListener() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    const std::string& origin() const { return origin_; }

    // Takes one connection's request head, answers 503 and closes; true when the
    // request line held wanted.
    bool serveOne(const std::string& wanted) const {
        const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) return false;
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            const ssize_t got = ::read(client, buffer, sizeof buffer);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        static const char kRefusal[] =
            "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        // MSG_NOSIGNAL: a client that has gone must not end the benchmark.
        [[maybe_unused]] const ssize_t sent = send(client, kRefusal, sizeof kRefusal - 1, MSG_NOSIGNAL);
        ::close(client);
        const std::string requestLine = head.substr(0, head.find("\r\n"));
        return requestLine.find(wanted) != std::string::npos;
    }

private:
    int fd_ = -1;
    std::string origin_;
};

// A fresh home for one launch, removed afterwards.
struct FreshHome {
    fs::path root;
    FreshHome() {
        char pattern[] = "/tmp/start_bench-XXXXXX";
        root = mkdtemp(pattern);
        fs::create_directories(root / "home");
        fs::create_directories(root / "runtime");
        fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
    }
    ~FreshHome() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

std::vector<std::string> LaunchEnvironment(const FreshHome& home, const std::string& origin) {
    const fs::path h = home.root / "home";
    const std::vector<std::pair<std::string, std::string>> settings = {
        {"QT_QPA_PLATFORM", "offscreen"},
        {"HOME", h.string()},
        {"XDG_RUNTIME_DIR", (home.root / "runtime").string()},
        {"XDG_CONFIG_HOME", (h / ".config").string()},
        {"XDG_DATA_HOME", (h / ".local" / "share").string()},
        {"XDG_CACHE_HOME", (h / ".cache").string()},
        {"PAVU_API_BASE_URL", origin + "/api"},
        {"PAVU_GATEWAY_URL", origin},
        {"PAVU_STATIC_URL", origin},
        {"PAVU_CHANNEL_INTERNAL_CALL", "pavu-dev"},
        {"PAVU_SENTRY_DSN", ""},
        {"PAVU_APTABASE_URL", ""},
        {"PAVU_APTABASE_KEY", ""},
    };
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        const bool overridden = std::any_of(settings.begin(), settings.end(),
                                            [&](const auto& setting) { return setting.first == name; });
        if (!overridden) env.push_back(entry);
    }
    for (const auto& [name, value] : settings) env.push_back(name + "=" + value);
    return env;
}

struct Launch {
    pid_t pid = -1;
    int output = -1;  // the child's standard output, read end
};

Launch Start(const std::string& program, std::vector<std::string> arguments, std::vector<std::string> env) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    Launch launch;
    if (posix_spawn(&launch.pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
        launch.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    launch.output = pipeFds[0];
    return launch;
}

// Reads what the child printed, so that a full pipe never holds it up.
void Drain(int fd) {
    char buffer[4096];
    [[maybe_unused]] const ssize_t got = ::read(fd, buffer, sizeof buffer);
}

void Stop(Launch& launch) {
    if (launch.pid > 0) {
        kill(launch.pid, SIGKILL);
        int status = 0;
        waitpid(launch.pid, &status, 0);
    }
    if (launch.output >= 0) ::close(launch.output);
    launch = {};
}

struct Reading {
    double seconds = 0;
    long peakKb = 0;
};

// Waits until ready() says the start is over, serving the listener meanwhile; the peak
// memory is read at that moment, before anything else runs in the child.
template <typename Ready>
std::optional<Reading> Measure(Launch& launch, Clock::time_point started, const RefusingListener* listener,
                               Ready ready) {
    while (Clock::now() - started < kGiveUpAfter) {
        pollfd fds[2] = {{launch.output, POLLIN, 0}, {listener ? listener->fd() : -1, POLLIN, 0}};
        if (poll(fds, 2, 1000) < 0) return std::nullopt;
        if (ready(fds)) {
            const auto at = Clock::now();
            return Reading{std::chrono::duration<double>(at - started).count(),
                           pavu_bench::peakResidentKb(launch.pid)};
        }
        int status = 0;
        if (waitpid(launch.pid, &status, WNOHANG) == launch.pid) {
            launch.pid = -1;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void Report(benchmark::State& state, const std::vector<long>& peaks) {
    if (peaks.empty()) return;
    std::vector<long> sorted = peaks;
    std::sort(sorted.begin(), sorted.end());
    state.counters["peak_MiB"] = static_cast<double>(sorted[sorted.size() / 2]) / 1024.0;
}

void BM_ColdStartToSignIn(benchmark::State& state) {
    std::vector<long> peaks;
    for (auto _ : state) {
        FreshHome home;
        RefusingListener listener;
        if (!listener.ok()) {
            state.SkipWithError("no loopback listener");
            break;
        }
        const auto started = Clock::now();
        Launch launch = Start(PAVU_PROGRAM, {}, LaunchEnvironment(home, listener.origin()));
        if (launch.pid < 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        const auto reading = Measure(launch, started, &listener, [&](pollfd* fds) {
            if (fds[0].revents & POLLIN) Drain(launch.output);
            return (fds[1].revents & POLLIN) && listener.serveOne("/base/country/");
        });
        Stop(launch);
        if (!reading) {
            state.SkipWithError("the sign-in page did not come up");
            break;
        }
        state.SetIterationTime(reading->seconds);
        peaks.push_back(reading->peakKb);
    }
    Report(state, peaks);
}
BENCHMARK(BM_ColdStartToSignIn)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

void BM_AnchorBareQtWindow(benchmark::State& state) {
    std::vector<long> peaks;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    for (auto _ : state) {
        FreshHome home;
        const auto started = Clock::now();
        Launch launch = Start(self, {"--bare-window"}, LaunchEnvironment(home, "http://127.0.0.1:9"));
        if (launch.pid < 0) {
            state.SkipWithError("the bare window did not start");
            break;
        }
        std::string seen;
        const auto reading = Measure(launch, started, nullptr, [&](pollfd* fds) {
            if (!(fds[0].revents & POLLIN)) return false;
            char buffer[256];
            const ssize_t got = ::read(launch.output, buffer, sizeof buffer);
            if (got > 0) seen.append(buffer, static_cast<std::size_t>(got));
            return seen.find(kShownLine) != std::string::npos;
        });
        Stop(launch);
        if (!reading) {
            state.SkipWithError("the bare window was not shown");
            break;
        }
        state.SetIterationTime(reading->seconds);
        peaks.push_back(reading->peakKb);
    }
    Report(state, peaks);
}
BENCHMARK(BM_AnchorBareQtWindow)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0) return RunBareWindow(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
