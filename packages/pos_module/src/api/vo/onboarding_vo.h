#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace pos_module {

// The step of the onboarding that the user finished or skipped.
struct OnboardingVo {
    std::optional<std::string> sceneId;
    std::optional<int64_t> processId;

    // "sceneId" only when it is a non-empty text, then "processId" only when set.
    nlohmann::ordered_json toJson() const;

    bool operator==(const OnboardingVo&) const = default;
};

}  // namespace pos_module
