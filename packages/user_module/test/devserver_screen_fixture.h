#pragma once

// The password and recovery tests' surroundings: tools/devserver behind the ApiService in DI
// (its request log recorded when asked), a window showing a root router whose navigator is in
// DI, a user service that counts sign-outs, a clock moved by hand and the event-loop waits.
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "service_module/src/user/user_open_service.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/application/forgot_password/ticker_util.h"
#include "user_module/test/nested_loop_wait.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/dio_log_interceptor.h"
#include "zq_http_kit/test/request_tally.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace user_module::testing {

// What was queued so far has run: a typed key's handlers, the states a bloc emitted.
inline void screenSettle() {
    pavu_test::drainPostedEvents();
}

inline QString screenToastText() {
    auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
    return label ? label->text() : QString();
}

// Replaces the field's whole text by typing, key by key.
inline void typeInto(core_module::PavuInputField* field, const QString& text) {
    field->textBox()->setFocus();
    field->textBox()->selectAll();
    QTest::keyClicks(field->textBox(), text);
    screenSettle();
}

// Counts the sign-outs a screen starts; everything else is empty.
class LogoutCountingUsers : public service_module::UserOpenService {
public:
    int logouts = 0;

    service_module::OpenUserPermission permission() const override { return {}; }
    service_module::OpenUser openUser() const override { return {}; }
    qint64 userId() const override { return 0; }
    QString storeName() const override { return {}; }
    QString phone() const override { return {}; }
    QString mail() const override { return {}; }
    QString userName() const override { return {}; }
    QString createTime() const override { return {}; }
    QString salesmanId() const override { return {}; }
    QString currentUserEmail() const override { return {}; }
    QString currentUserName() const override { return {}; }
    std::optional<QString> currentCompanyName() const override { return std::nullopt; }
    QCoro::Task<> logoutCurrentUser() override {
        ++logouts;
        co_return;
    }
    QCoro::Task<std::vector<service_module::OpenCountry>> getCountries() override { co_return {}; }
    QCoro::Task<> on403() override { co_return; }
};

// Moved by hand: every advance of one second wakes each running ticker once.
class ManualTickerClock : public TickerClock {
public:
    std::function<void()> every(int, std::function<void()> onTick) override {
        const int id = nextId_++;
        tickers_[id] = std::move(onTick);
        return [this, id] { tickers_.erase(id); };
    }
    void advance(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            auto running = tickers_;
            for (auto& [id, tick] : running)
                if (tickers_.contains(id)) tick();
        }
    }
    std::size_t running() const { return tickers_.size(); }

private:
    std::map<int, std::function<void()>> tickers_;
    int nextId_ = 0;
};

// tools/devserver behind the ApiService in DI, with the English texts loaded.
class DevServerFixture : public ::testing::Test {
protected:
    // With logRequests the ApiService logs every request to `recording` through the AppLogger in DI.
    explicit DevServerFixture(bool logRequests = false) : logRequests_(logRequests) {}

    static void SetUpTestSuite() { pavu_test::await(core_module::S::load(core_module::intl::Locale("en"))); }

    void SetUp() override {
        ASSERT_GT(server.start(), 0);
        std::vector<std::shared_ptr<zq_http_kit::Interceptor>> interceptors{tally};
        if (logRequests_) {
            recording = std::make_shared<zq_logger_kit::RecordingLogger>();
            logger = std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{recording});
            core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(logger);
            interceptors.push_back(std::make_shared<zq_http_kit::DioLogInterceptor>(logger));
        }
        api = std::make_shared<zq_http_kit::ApiService>(server.baseUrl(), std::move(interceptors));
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        delete core_module::detail::currentToast();
    }
    void TearDown() override {
        delete core_module::detail::currentToast();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        if (logRequests_) core_module::DI::unregister<zq_logger_kit::AppLogger>();
        api.reset();  // its idle connection would hold the server's stop
        server.stop();
    }

    // What was queued has run and every request sent has been answered and handled, or is held
    // by the server: a request the server has not recorded by now was never sent.
    void settleRequests() {
        screenSettle();
        ASSERT_TRUE(waitInNestedLoop([&] { return tally->answered + server.heldRequests() == tally->sent; }));
        screenSettle();  // the states the answers produced reach their listeners
    }
    std::size_t requestCount(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : server.requests()) n += r.path == path;
        return n;
    }
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (auto& r : server.requests())
            if (r.path == path) found.push_back(r);
        return found;
    }
    // The server answers the path with this body, `times` times (-1: until cleared).
    void addBodyFault(const std::string& path, const std::string& body, int times = -1) {
        devserver::Fault fault;
        fault.path = path;
        fault.body = body;
        fault.times = times;
        server.addFault(fault);
    }
    std::string logText() const {
        std::string all;
        for (const auto& r : recording->records) all += r.message.toStdString() + "\n";
        return all;
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::testing::RequestTally> tally =
        std::make_shared<zq_http_kit::testing::RequestTally>();
    std::shared_ptr<zq_logger_kit::RecordingLogger> recording;
    std::shared_ptr<zq_logger_kit::AppLogger> logger;
    std::shared_ptr<zq_http_kit::ApiService> api;

private:
    bool logRequests_;
};

// The dev server, and a shown window hosting the root router; its navigator is in DI.
class DevServerWindowFixture : public DevServerFixture {
protected:
    // The window at this size shows the router with the first route on it.
    void showWindow(QSize size, const QString& firstRoute) {
        window.resize(size);
        window.show();
        root->setHost(&window);
        (void)navigator->push(core_module::PageRouteInfo(firstRoute));
        core_module::DI::registerSingleton<core_module::AppNavigator>(navigator);
    }
    // Closes every route above the first one.
    void popToFirstRoute() {
        while (root->stack().size() > 1) navigator->pop(std::nullopt, true);
    }
    void TearDown() override {
        core_module::DI::unregister<core_module::AppNavigator>();
        DevServerFixture::TearDown();
    }

    QWidget window;
    std::shared_ptr<core_module::StackRouter> root =
        std::make_shared<core_module::StackRouter>(QStringLiteral("root"));
    std::shared_ptr<core_module::AppNavigator> navigator = std::make_shared<core_module::AppNavigator>(root);
};

}  // namespace user_module::testing
