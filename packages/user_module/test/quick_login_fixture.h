#pragma once

// The quick-login and theme tests' parts: a biometric service with the capabilities, enrolled
// kinds and answers a test sets, a real key-value store in a temporary folder (registered in DI
// with a signed-in user for quick login) and the application bloc over it for the theme.
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/services/app/app_bloc.h"
#include "core_module/src/services/theme/theme_color_service.h"
#include "tests/support/await_task.h"
#include "user_module/src/helper/local_auth/local_auth_helper.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace user_module::testing {

inline void loadQuickLoginTexts() {
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
}

class FakeBiometricService : public BiometricService {
public:
    bool canCheck = true;
    std::vector<BiometricType> enrolled{BiometricType::fingerprint};
    core_module::Either<BiometricPlatformError, bool> answer = core_module::Right(true);
    bool throwOnCheck = false;  // an error that is no platform error
    int checks = 0;

    QCoro::Task<bool> canCheckBiometrics() override { co_return canCheck; }
    // a copy: GCC 12 moves a member named in co_return
    QCoro::Task<std::vector<BiometricType>> getAvailableBiometrics() override {
        std::vector<BiometricType> kinds = enrolled;
        co_return kinds;
    }
    QCoro::Task<core_module::Either<BiometricPlatformError, bool>> authenticate(
        QString, std::vector<AuthMessages>, AuthenticationOptions) override {
        ++checks;
        if (throwOnCheck) throw std::runtime_error("Windows doesn't support the biometricOnly parameter.");
        auto given = answer;
        co_return given;
    }
};

// A real key-value store over prefs.json in a temporary folder.
class PrefsStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        storage = std::make_shared<zq_storage_kit::KVStorageService>(
            QStringLiteral("dev"), folder.filePath(QStringLiteral("prefs.json")));
        storage->init();
    }

    QTemporaryDir folder;
    std::shared_ptr<zq_storage_kit::KVStorageService> storage;
};

// The store and the application bloc in DI, green to start with.
class ThemePrefsFixture : public PrefsStoreFixture {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(PrefsStoreFixture::SetUp());
        app = std::make_shared<core_module::AppBloc>(core_module::LanguageMode::en,
                                                     QColor::fromRgba(0xFF008F1A));
        core_module::DI::registerSingleton<core_module::AppBloc>(app);
    }
    void TearDown() override {
        app->close();
        core_module::DI::unregister<core_module::AppBloc>();
    }
    // A theme colour service over the store, this colour stored first (none: nothing stored).
    std::shared_ptr<core_module::ThemeColorService> themeService(std::optional<qint64> stored) {
        if (stored) pavu_test::await(storage->setValue(core_module::ThemeColorService::kStorageKey, *stored));
        auto service = std::make_shared<core_module::ThemeColorService>(storage);
        pavu_test::await(service->init());
        return service;
    }
    std::optional<qint64> storedColor() {
        return pavu_test::await(storage->get<qint64>(core_module::ThemeColorService::kStorageKey));
    }

    std::shared_ptr<core_module::AppBloc> app;
};

class QuickLoginFixture : public PrefsStoreFixture {
protected:
    void SetUp() override {
        loadQuickLoginTexts();
        ASSERT_NO_FATAL_FAILURE(PrefsStoreFixture::SetUp());
        core_module::DI::registerSingleton<zq_storage_kit::KVStorageService>(storage);
        core_module::DI::registerSingleton<UserManager>(manager);
        signIn(8);
    }
    void TearDown() override {
        core_module::DI::unregister<UserManager>();
        core_module::DI::unregister<zq_storage_kit::KVStorageService>();
    }
    void signIn(qint64 userId) {
        data_module::UserEntity user;
        user.userId = userId;
        pavu_test::await(manager->setUser(user));
    }
    std::optional<qint64> storedBiometrics() {
        return pavu_test::await(storage->get<qint64>(kBiometricsAccountKey));
    }
    std::optional<QString> storedGesture() {
        return pavu_test::await(storage->get<QString>(kGesturePointAccountKey));
    }
    QByteArray prefsFile() const {
        QFile file(folder.filePath(QStringLiteral("prefs.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<UserManager> manager = std::make_shared<UserManager>();
    std::shared_ptr<FakeBiometricService> service = std::make_shared<FakeBiometricService>();
    LocalAuthHelper helper{service};
};

}  // namespace user_module::testing
