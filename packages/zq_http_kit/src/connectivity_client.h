#pragma once

#include <QCoro/QCoroTask>
#include <QObject>

#include <memory>
#include <vector>

namespace zq_http_kit {

enum class ConnectivityResult { bluetooth, wifi, ethernet, mobile, none, vpn, other };

// Which kinds of network connection the computer reports, and a signal when that
// changes. The answer says nothing about whether the internet can be reached.
class ConnectivityClient : public QObject {
    Q_OBJECT
public:
    ConnectivityClient() = default;
    ~ConnectivityClient() override = default;

    // The active connections, most important first; [none] when there is none.
    virtual QCoro::Task<std::vector<ConnectivityResult>> checkConnectivity();

    // Starts listening to the system's reachability changes (when the system offers them).
    void startWatching();

    // The one instance of this execution context.
    static std::shared_ptr<ConnectivityClient> shared();

Q_SIGNALS:
    void connectivityChanged();

private:
    bool watching_ = false;
};

}  // namespace zq_http_kit
