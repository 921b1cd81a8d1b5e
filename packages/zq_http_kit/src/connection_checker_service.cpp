#include "zq_http_kit/src/connection_checker_service.h"

#include "zq_http_kit/src/connectivity_client.h"
#include "zq_http_kit/src/http_client.h"

#include <QCoro/QCoroSignal>
#include <QHostInfo>
#include <QStringList>

#include <optional>

namespace zq_http_kit {

namespace {

// Carries the answer of an asynchronous host lookup into a coroutine.
class LookupRelay : public QObject {
    Q_OBJECT
public:
    std::optional<QHostInfo> result;
    void deliver(const QHostInfo& info) {
        result = info;
        Q_EMIT done();
    }
Q_SIGNALS:
    void done();
};

std::optional<ConnectionCheckerService::Settings>& instanceDefaults() {
    static std::optional<ConnectionCheckerService::Settings> defaults;
    return defaults;
}

}  // namespace

std::vector<ConnectionCheckerService::ProbeTarget> ConnectionCheckerService::defaultTargets() {
    return {{"www.google.com", ""}, {"www.cloudflare.com", ""}};
}

std::vector<ConnectionCheckerService::ProbeTarget> ConnectionCheckerService::targetsFromText(
    const QString& text) {
    std::vector<ProbeTarget> targets;
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = entry.trimmed();
        if (trimmed.isEmpty()) continue;
        const bool isUrl = trimmed.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) ||
                           trimmed.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive);
        if (isUrl)
            targets.push_back({"", trimmed.toStdString()});
        else
            targets.push_back({trimmed.toStdString(), ""});
    }
    return targets;
}

void ConnectionCheckerService::setInstanceDefaults(Settings settings) {
    instanceDefaults() = std::move(settings);
}

ConnectionCheckerService::Settings ConnectionCheckerService::instanceSettings() {
    Settings settings = instanceDefaults().value_or(Settings{defaultTargets(), Duration{0}});
    if (settings.targets.empty()) settings.targets = defaultTargets();
    const auto probes = targetsFromText(qEnvironmentVariable("PAVU_CONNECTIVITY_PROBES"));
    if (!probes.empty()) settings.targets = probes;
    bool isNumber = false;
    const int onlineMs = qEnvironmentVariableIntValue("PAVU_CONNECTIVITY_ONLINE_CHECK_MS", &isNumber);
    if (isNumber && onlineMs >= 0) settings.onlineCheckInterval = Duration(onlineMs);
    return settings;
}

ConnectionCheckerService::ConnectionCheckerService(Options options) : options_(std::move(options)) {
    BaseOptions base;
    base.connectTimeout = base.sendTimeout = base.receiveTimeout = options_.probeTimeout;
    probeClient_ = std::make_shared<HttpClient>(base);

    recheckTimer_.setInterval(options_.recheckInterval);
    connect(&recheckTimer_, &QTimer::timeout, this, [this] {
        if (options_.isPaused && options_.isPaused()) return;
        auto pending = check();
        (void)pending;
    });
    onlineTimer_.setInterval(options_.onlineCheckInterval);
    connect(&onlineTimer_, &QTimer::timeout, this, [this] {
        if (options_.isPaused && options_.isPaused()) return;
        auto pending = check();
        (void)pending;
    });
    if (options_.onlineCheckInterval.count() > 0) onlineTimer_.start();  // online at creation
    connect(this, &ConnectionCheckerService::statusChanged, this, &ConnectionCheckerService::onStatus);
    if (options_.connectivity) {
        connect(options_.connectivity.get(), &ConnectivityClient::connectivityChanged, this, [this] {
            auto pending = check();
            (void)pending;
        });
    }
}

ConnectionCheckerService::~ConnectionCheckerService() = default;

ConnectionCheckerService& ConnectionCheckerService::instance() {
    static ConnectionCheckerService* service = [] {
        const Settings settings = instanceSettings();
        Options options;
        options.targets = settings.targets;
        options.onlineCheckInterval = settings.onlineCheckInterval;
        options.connectivity = ConnectivityClient::shared();
        options.connectivity->startWatching();
        return new ConnectionCheckerService(std::move(options));  // lives as long as the process
    }();
    return *service;
}

void ConnectionCheckerService::onStatus(bool connected) {
    if (!connected) {
        onlineTimer_.stop();
        if (!recheckTimer_.isActive()) recheckTimer_.start();
        return;
    }
    recheckTimer_.stop();
    if (options_.onlineCheckInterval.count() > 0 && !onlineTimer_.isActive()) onlineTimer_.start();
}

QCoro::Task<bool> ConnectionCheckerService::check() {
    return runCheck(this);
}

QCoro::Task<bool> ConnectionCheckerService::runCheck(ConnectionCheckerService* self) {
    // The service lives as long as its context; its state is only read after the await.
    const quint64 number = ++self->checksStarted_;
    const bool reachable = co_await self->hasInternet();
    if (number < self->newestApplied_) co_return self->isConnected_;  // a newer check already decided
    self->newestApplied_ = number;
    if (reachable != self->isConnected_) {
        self->isConnected_ = reachable;
        Q_EMIT self->statusChanged(reachable);
    }
    co_return reachable;
}

QCoro::Task<bool> ConnectionCheckerService::hasInternet() {
    const Options options = options_;
    const auto client = probeClient_;
    for (const ProbeTarget& target : options.targets) {
        if (co_await probe(target, options, client)) co_return true;
    }
    co_return false;
}

QCoro::Task<bool> ConnectionCheckerService::probe(ProbeTarget target, Options options,
                                                  std::shared_ptr<HttpClient> client) {
    if (!target.host.empty()) {
        const LookupOutcome outcome = co_await options.lookup(target.host, options.probeTimeout);
        if (outcome == LookupOutcome::found) co_return true;
        if (outcome == LookupOutcome::empty) co_return false;
    }
    RequestOptions request;
    request.method = "GET";
    request.path = target.fallbackUrl.empty() ? "https://" + target.host : target.fallbackUrl;
    request.responseType = ResponseType::plain;
    const ResponseOutcome response = co_await HttpClient::fetch(client, request);
    if (const auto* answer = std::get_if<HttpResponse>(&response))
        co_return answer->statusCode.value_or(500) <= 400;
    co_return false;
}

QCoro::Task<ConnectionCheckerService::LookupOutcome> ConnectionCheckerService::systemLookup(
    std::string host, Duration timeout) {
    auto relay = std::make_unique<LookupRelay>();
    const int id = QHostInfo::lookupHost(QString::fromStdString(host), relay.get(),
                                         [r = relay.get()](const QHostInfo& info) { r->deliver(info); });
    if (!relay->result) {
        co_await qCoro(relay.get(), &LookupRelay::done, timeout);
        if (!relay->result) {
            QHostInfo::abortHostLookup(id);
            co_return LookupOutcome::socketError;
        }
    }
    const QHostInfo& info = *relay->result;
    if (info.error() != QHostInfo::NoError) co_return LookupOutcome::socketError;
    if (info.addresses().isEmpty() || info.addresses().first().isNull()) co_return LookupOutcome::empty;
    co_return LookupOutcome::found;
}

}  // namespace zq_http_kit

#include "connection_checker_service.moc"
