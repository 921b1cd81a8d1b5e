#include "zq_http_kit/src/connectivity_client.h"

#include <QNetworkInformation>
#include <QNetworkInterface>

namespace zq_http_kit {

QCoro::Task<std::vector<ConnectivityResult>> ConnectivityClient::checkConnectivity() {
    std::vector<ConnectivityResult> kinds;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning) ||
            flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        switch (interface.type()) {
            case QNetworkInterface::Ethernet:
                kinds.push_back(ConnectivityResult::ethernet);
                break;
            case QNetworkInterface::Wifi:
                kinds.push_back(ConnectivityResult::wifi);
                break;
            case QNetworkInterface::Virtual:
                kinds.push_back(ConnectivityResult::vpn);
                break;
            case QNetworkInterface::Phonet:
            case QNetworkInterface::Ppp:
                kinds.push_back(ConnectivityResult::mobile);
                break;
            default:
                kinds.push_back(ConnectivityResult::other);
                break;
        }
    }
    // Wired and wireless links come before virtual ones, as the platform plug-ins order them.
    std::stable_sort(kinds.begin(), kinds.end(), [](ConnectivityResult a, ConnectivityResult b) {
        auto rank = [](ConnectivityResult k) {
            return k == ConnectivityResult::ethernet || k == ConnectivityResult::wifi ? 0 : 1;
        };
        return rank(a) < rank(b);
    });
    if (kinds.empty()) kinds.push_back(ConnectivityResult::none);
    co_return kinds;
}

void ConnectivityClient::startWatching() {
    if (watching_) return;
    watching_ = true;
    if (!QNetworkInformation::loadDefaultBackend()) return;
    if (auto* info = QNetworkInformation::instance())
        connect(info, &QNetworkInformation::reachabilityChanged, this,
                [this] { Q_EMIT connectivityChanged(); });
}

std::shared_ptr<ConnectivityClient> ConnectivityClient::shared() {
    thread_local auto instance = std::make_shared<ConnectivityClient>();
    return instance;
}

}  // namespace zq_http_kit
