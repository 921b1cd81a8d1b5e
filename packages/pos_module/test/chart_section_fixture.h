#pragma once

// The chart dashboard's widgets over the real bloc: the sync thread with an app database for the
// saved choices, and tools/devserver with its seed for the figures and the AI streams.
#include "core_base/src/di/di.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/chart_dashboard/chart_dashboard_bloc.h"
#include "pos_module/test/event_loop_wait.h"
#include "pos_module/test/pos_fixture.h"
#include "pos_module/test/pos_test_support.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace pos_module::testing {

inline const QDateTime kChartSectionNow(QDate(2024, 3, 6), QTime(15, 30, 0));

class ChartSectionFixture : public PosSyncThreadFixture {
protected:
    void SetUp() override {
        static const auto texts = loadTexts("en");
        (void)texts;
        ASSERT_NO_FATAL_FAILURE(PosSyncThreadFixture::SetUp());
        ASSERT_GT(server.start(), 0);
        core_module::DI::registerSingleton<PosSession>(session);
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        data_module::SetFlavorMessage flavor;
        flavor.flavor = "dev";
        tell(std::move(flavor));
        tell(data_module::InitDbMessage{});
        window.resize(1440, 900);
    }
    void TearDown() override {
        delete content;
        closeBloc();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        core_module::DI::unregister<PosSession>();
        server.stop();
        PosSyncThreadFixture::TearDown();
    }

    void makeBloc() {
        bloc = std::make_unique<ChartDashboardBloc>(
            ChartDashboardBlocOptions{.now = [] { return kChartSectionNow; }});
    }
    // Puts the widget in the shown window at `width` (its height as it asks).
    void host(QWidget* widget, int width) {
        content = widget;
        widget->setParent(&window);
        widget->setFixedWidth(width);
        widget->adjustSize();
        window.show();
        widget->show();
    }
    void closeBloc() {
        if (bloc && !bloc->isClosed()) bloc->close();
        if (bloc) {
            const auto running = bloc->runningHandlers();
            bloc.reset();
            ASSERT_TRUE(spinUntil([&] { return *running == 0; }, 10000));
        }
    }
    // Every handler the bloc started has returned and its states have been delivered.
    void settle() {
        ASSERT_TRUE(spinUntil([&] { return *bloc->runningHandlers() == 0; }, 10000));
        ASSERT_TRUE(spinPastQueued());
    }
    size_t requestsTo(const std::string& path) const {
        size_t count = 0;
        for (const auto& r : server.requests())
            if (r.path == path) ++count;
        return count;
    }

    devserver::DevServer server;
    std::shared_ptr<FixtureSession> session = std::make_shared<FixtureSession>();
    std::unique_ptr<ChartDashboardBloc> bloc;
    QWidget window;
    QWidget* content = nullptr;
};

}  // namespace pos_module::testing
