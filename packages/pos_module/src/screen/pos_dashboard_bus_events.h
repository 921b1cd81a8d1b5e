#pragma once

#include <QString>

namespace pos_module {

// Fired on EventHub by Ctrl+P with the route name of the active tab; a tab page that can print
// acts when the name is its own.
struct PrintReceiptEvent {
    QString name;
};

// Fired on EventHub by the top bar's shift-handover entry once the store tab is shown.
struct OpenShiftHandoverViewEvent {};

// Fired on EventHub before a manual sync: the onboarding reloads its progress.
struct GetOnboardingProgressEvent {};

}  // namespace pos_module
