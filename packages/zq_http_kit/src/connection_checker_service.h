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
// while offline.
class ConnectionCheckerService : public QObject {
    Q_OBJECT
public:
    enum class LookupOutcome { found, empty, socketError };

    // One host to probe: its name is looked up; when the lookup fails at the socket level
    // a GET of `fallbackUrl` decides ("https://" + host when empty).
    struct ProbeTarget {
        std::string host;
        std::string fallbackUrl;
    };

    struct Options {
        std::vector<ProbeTarget> targets{{"www.google.com", ""}, {"www.cloudflare.com", ""}};
        std::function<QCoro::Task<LookupOutcome>(std::string host, Duration timeout)> lookup = systemLookup;
        // A probe that hangs counts as unreachable once this has passed.
        Duration probeTimeout{5000};
        Duration recheckInterval{5000};
        std::shared_ptr<ConnectivityClient> connectivity;
        // The application's lifecycle: ticks while paused do nothing.
        std::function<bool()> isPaused;
    };

    explicit ConnectionCheckerService(Options options);
    ~ConnectionCheckerService() override;

    // The instance of the UI context, created at first use with the system's probes.
    static ConnectionCheckerService& instance();

    bool isConnected() const { return isConnected_; }
    bool isRechecking() const { return recheckTimer_.isActive(); }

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
};

}  // namespace zq_http_kit
