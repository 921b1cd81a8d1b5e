#pragma once

#include "zq_http_kit/src/http_types.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zq_http_kit {

class ConnectivityClient;
class HttpClient;

// Whether the internet can be reached, not merely whether a link is up. Broadcasts only
// changes, re-checks on every connectivity change the system reports and every 5 seconds
// while offline; while online only when asked, unless an online interval is set.
class ConnectionCheckerService : public QObject {
    Q_OBJECT
public:
    enum class LookupOutcome { found, empty, socketError };

    // One place to probe. With a host, its name is looked up; when the lookup fails at the socket
    // level a GET of `fallbackUrl` decides ("https://" + host when empty). Without a host (a server
    // named by its URL, whose name lookup would prove nothing) the GET of `fallbackUrl` decides.
    struct ProbeTarget {
        std::string host;
        std::string fallbackUrl;
        bool operator==(const ProbeTarget&) const = default;
    };

    // What the shared instance is made with; see instanceSettings().
    struct Settings {
        std::vector<ProbeTarget> targets;
        Duration onlineCheckInterval{0};
    };

    // The two public hosts, primary first.
    static std::vector<ProbeTarget> defaultTargets();
    // Targets from a setting's text: entries separated by commas, each a host name or an
    // "http://" / "https://" URL; blank entries are skipped.
    static std::vector<ProbeTarget> targetsFromText(const QString& text);

    struct Options {
        std::vector<ProbeTarget> targets = defaultTargets();
        std::function<QCoro::Task<LookupOutcome>(std::string host, Duration timeout)> lookup = systemLookup;
        // A probe that hangs counts as unreachable once this has passed.
        Duration probeTimeout{5000};
        Duration recheckInterval{5000};
        // While online, a check this often (zero: none), so that a server which stops answering
        // turns the state offline though the system reports no change of the network.
        Duration onlineCheckInterval{0};
        std::shared_ptr<ConnectivityClient> connectivity;
        // The application's lifecycle: ticks while paused do nothing.
        std::function<bool()> isPaused;
    };

    explicit ConnectionCheckerService(Options options);
    ~ConnectionCheckerService() override;

    // The instance of the UI context, created at first use with the system's probes and
    // instanceSettings().
    static ConnectionCheckerService& instance();
    // Defaults of the shared instance (the flavor's); to be set before its first use.
    static void setInstanceDefaults(Settings settings);
    // The settings "PAVU_CONNECTIVITY_PROBES" (targets as targetsFromText reads them) and
    // "PAVU_CONNECTIVITY_ONLINE_CHECK_MS" where set, else the defaults given, else the public
    // hosts and no online checks.
    static Settings instanceSettings();

    bool isConnected() const { return isConnected_; }
    bool isRechecking() const { return recheckTimer_.isActive(); }
    bool isWatchingOnline() const { return onlineTimer_.isActive(); }

    // Probes, broadcasts a change, stores and returns the state. A check that finishes
    // after a newer one has finished leaves the newer state in place.
    QCoro::Task<bool> check();
    // True when the first target or, failing that, the second is reachable.
    QCoro::Task<bool> hasInternet();

    static QCoro::Task<LookupOutcome> systemLookup(std::string host, Duration timeout);

Q_SIGNALS:
    // Emitted only on a change of the state.
    void statusChanged(bool connected);

private:
    static QCoro::Task<bool> probe(ProbeTarget target, Options options, std::shared_ptr<HttpClient> client);
    static QCoro::Task<bool> runCheck(ConnectionCheckerService* self);
    void onStatus(bool connected);

    Options options_;
    std::shared_ptr<HttpClient> probeClient_;
    bool isConnected_ = true;
    quint64 checksStarted_ = 0;
    quint64 newestApplied_ = 0;
    QTimer recheckTimer_;
    QTimer onlineTimer_;
};

}  // namespace zq_http_kit
