#pragma once

#include <optional>

namespace pos_module {

// Closes the onboarding panel of the dashboard; without a value it toggles it.
struct CloseOnboardingEvent {
    std::optional<bool> value;
};

}  // namespace pos_module
