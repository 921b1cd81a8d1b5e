// The debug page's start: the stored proxy setting sets the switch and the address once it has been
// read, never before.
#include "tallo_win/src/debug/debug_page.h"
#include "tallo_win/src/debug/storage_provider.h"

#include "core_base/src/di/di.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_storage_kit/src/file_storage_service.h"

#include <QCheckBox>
#include <QCoro/QCoroSignal>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tallo_win {
namespace {

using zq_storage_kit::FileStorageService;

// The store, handed over only when the gate's timer fires.
QCoro::Task<std::shared_ptr<FileStorageService>> debugPageHeldStore(std::shared_ptr<FileStorageService> files,
                                                                    QTimer* gate) {
    co_await qCoro(gate, &QTimer::timeout);
    co_return files;
}

TEST(DebugPageStart, TheStoredProxyShowsOnlyOnceRead) {
    struct Case {
        const char* name;
        std::optional<nlohmann::ordered_json> stored;
        bool enabled;
        QString address;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, false, QString()},
        {"stored but off", nlohmann::ordered_json{{"proxyURL", "10.0.0.2:8888"}, {"enableProxy", false}},
         false, QStringLiteral("10.0.0.2:8888")},
        {"stored and on", nlohmann::ordered_json{{"proxyURL", "10.0.0.3:8888"}, {"enableProxy", true}}, true,
         QStringLiteral("10.0.0.3:8888")},
        {"unreadable", nlohmann::ordered_json{{"enableProxy", true}, {"proxyURL", 8888}}, false, QString()},
        {"no object", nlohmann::ordered_json::array({1, 2}), false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        auto files = std::make_shared<FileStorageService>(dir.path());
        ASSERT_TRUE(files->init(FileStorageService::storeNameFor(QStringLiteral("dev"))));
        if (c.stored) {
            ASSERT_TRUE(
                pavu_test::await(files->save(QString::fromLatin1(StorageProvider::kProxyKey), *c.stored)));
        }
        QTimer gate;
        gate.setSingleShot(true);
        core_module::DI::registerSingleton<StorageProvider>(std::make_shared<StorageProvider>());
        core_module::DI::registerSingletonAsync<FileStorageService>(
            [files, &gate] { return debugPageHeldStore(files, &gate); });

        DebugPage page;
        bool loaded = false;
        QObject::connect(&page, &DebugPage::proxyLoaded, [&loaded] { loaded = true; });
        pavu_test::drainPostedEvents();
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(page.proxySwitch()->isChecked());
        EXPECT_TRUE(page.proxyInput()->text().isEmpty());

        gate.start(0);
        ASSERT_TRUE(pavu_test::spinUntil([&] { return loaded; }));
        EXPECT_EQ(page.proxySwitch()->isChecked(), c.enabled);
        EXPECT_EQ(page.proxyInput()->text(), c.address);
        core_module::DI::unregister<FileStorageService>();
        core_module::DI::unregister<StorageProvider>();
    }
}

}  // namespace
}  // namespace tallo_win
