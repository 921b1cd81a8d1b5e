#pragma once

#include "core_base/src/bloc/bloc.h"

#include <QString>

namespace user_module {

// What the About page shows of the application.
struct AboutAppState {
    QString versionName;
    QString appName;
    bool operator==(const AboutAppState&) const = default;
    QString toString() const {
        return QStringLiteral("AboutAppState(versionName: %1, appName: %2)").arg(versionName, appName);
    }
};

// The About page's events: none are handled.
struct AboutAppEvent {
    QString toString() const { return QStringLiteral("AboutAppEvent"); }
};

// Holds the About page's texts; it handles no events.
class AboutAppBloc : public core_module::Bloc<AboutAppEvent, AboutAppState> {
public:
    explicit AboutAppBloc(AboutAppState initial) : Bloc(std::move(initial)) {}
    // The shell's version name and application name.
    static AboutAppState applicationState();
};

}  // namespace user_module
