/*
 * Hands tests one shared provider that notes the name of each screen tracked. The first call to
 * the accessor creates it and registers it with the tracking repository; later calls return the
 * same object. The list outlives a single test, so names stay until a caller clears them.
 */
#pragma once

#include "core_module/src/helper/tracking_repository.h"

#include <QCoroTask>
#include <QStringList>

#include <memory>
#include <optional>

namespace pos_module::testing {

// A tracking provider that keeps the screens recorded; one for the whole test program.
struct RecordedScreens : core_module::TrackingProvider {
    QCoro::Task<> init() override { co_return; }
    void trackScreen(const core_module::TrackingScreenEvent& e, const QVariantMap&) override {
        screens << e.screenName;
    }
    void setUser(const std::optional<core_module::TrackingUser>&) override {}
    void setUserProperty(const QString&, const QString&) override {}
    QStringList screens;
};

inline RecordedScreens& recordedScreens() {
    static const auto provider = [] {
        auto made = std::make_shared<RecordedScreens>();
        core_module::TrackingRepository::instance().addProvider(made);
        return made;
    }();
    return *provider;
}

}  // namespace pos_module::testing
