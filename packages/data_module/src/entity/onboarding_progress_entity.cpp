/*
 * Defines the JSON handling of the tour's tree and converts its statuses to and from code texts.
 * The root's process list sits in a shared holder outside the generic fields, so the afterRead and
 * afterWrite hooks carry it, and copyWith hands the same holder to a new root.
 */
#include "data_module/src/entity/onboarding_progress_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

using PreSceneProgressData = OnboardingProgressAllProcessesSubProcessesScenesPreSceneProgressData;

PAVU_DEFINE_ENTITY(PreSceneProgressData)
PAVU_DEFINE_ENTITY(OnboardingProgressAllProcessesSubProcessesScenesElements)
PAVU_DEFINE_ENTITY(OnboardingProgressAllProcessesSubProcessesScenes)
PAVU_DEFINE_ENTITY(OnboardingProgressAllProcessesSubProcesses)
PAVU_DEFINE_ENTITY(OnboardingProgressAllProcesses)
PAVU_DEFINE_ENTITY(OnboardingProgressEntity)

namespace {
// Indexed by the enum's numeric value, so the order must follow OnboardingStatus: completed is 2
// and gives "COMPLETED".
constexpr std::string_view kOnboardingCodes[] = {"NOT_STARTED", "IN_PROGRESS", "COMPLETED", "SKIPPED"};
}  // namespace

std::string_view onboardingStatusCode(OnboardingStatus status) {
    return kOnboardingCodes[static_cast<std::size_t>(status)];
}

std::optional<OnboardingStatus> onboardingStatusFromCode(std::string_view code) {
    for (std::size_t i = 0; i < std::size(kOnboardingCodes); ++i) {
        if (kOnboardingCodes[i] == code) return static_cast<OnboardingStatus>(i);
    }
    return std::nullopt;
}

OnboardingProgressEntity OnboardingProgressEntity::copyWith(
    std::string name, std::optional<Shared<Processes>> processes) const {
    OnboardingProgressEntity copy;
    copy.mainProcessName = std::move(name);
    // Sharing instead of copying keeps both roots on the same process nodes.
    copy.allProcesses.share(processes ? *processes : allProcesses);
    return copy;
}

void OnboardingProgressEntity::afterRead(OnboardingProgressEntity& entity, const json::Json& map) {
    auto it = map.find("allProcesses");
    // An absent or null key leaves the list as the entity was constructed.
    if (it == map.end() || it->is_null()) return;
    entity.allProcesses.set(json::codec::readList<OnboardingProgressAllProcesses>(jsonConvert(), *it));
}

void OnboardingProgressEntity::afterWrite(json::Json& map) const {
    // Checked before the list is dereferenced below.
    if (!allProcesses.isSet()) {
        map["allProcesses"] = nullptr;
        return;
    }
    json::Json processes = json::Json::array();
    for (const auto& process : *allProcesses) processes.push_back(process.toJson());
    map["allProcesses"] = std::move(processes);
}

}  // namespace data_module
