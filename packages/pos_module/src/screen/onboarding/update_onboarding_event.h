#pragma once

#include <string>

namespace pos_module {

// The steps of the guided first sale: the download of the POS that starts it, then what the POS
// screens report, by their position in the flow.
enum class OnboardingStep { posDownload, selectProduct, selectPayMethod, confirmPrice, printReceipt };

// Event-bus event: a screen performed a step of the guided first sale. Ids are texts.
struct UpdateOnboardingEvent {
    OnboardingStep step = OnboardingStep::selectProduct;
    std::string sceneId;
    std::string subProcessId;

    bool operator==(const UpdateOnboardingEvent&) const = default;
};

}  // namespace pos_module
