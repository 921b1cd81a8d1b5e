/*
 * Builds the onboarding step's body, treating an empty scene id like an unset one but still
 * sending a process id of 0.
 */
#include "pos_module/src/api/vo/onboarding_vo.h"

#include <nlohmann/json.hpp>

namespace pos_module {

nlohmann::ordered_json OnboardingVo::toJson() const {
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    if (sceneId && !sceneId->empty()) body["sceneId"] = *sceneId;
    if (processId) body["processId"] = *processId;
    return body;
}

}  // namespace pos_module
