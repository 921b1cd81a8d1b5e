#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/shared_node.h"

#include <optional>
#include <string_view>

namespace data_module {

// The progress states of the guided first-use tour; the records hold them as their code texts.
enum class OnboardingStatus { notStarted, inProgress, completed, skipped };

// "NOT_STARTED", "IN_PROGRESS", "COMPLETED", "SKIPPED".
std::string_view onboardingStatusCode(OnboardingStatus status);
// The status whose code is exactly `code` (case counts); nothing for any other text.
std::optional<OnboardingStatus> onboardingStatusFromCode(std::string_view code);

// A scene's marker of the previous scene's progress: no fields, always written as {}. The
// converter knows it by the shorter name of the registry.
struct OnboardingProgressAllProcessesSubProcessesScenesPreSceneProgressData {
    using PavuSelf = OnboardingProgressAllProcessesSubProcessesScenesPreSceneProgressData;
    static constexpr std::string_view kName = "OnboardingProgressAllProcessesSubProcessesScenesPreScene";
    static PavuSelf fromJson(const json::Json& map);
    json::Json toJson() const;
    bool operator==(const PavuSelf&) const = default;
    static void pavuField(json::FieldIndex<-1>);  // no fields
};

// A display element of a scene; "TEXT" marks the element that carries the scene's body.
struct OnboardingProgressAllProcessesSubProcessesScenesElements {
    PAVU_ENTITY(OnboardingProgressAllProcessesSubProcessesScenesElements);
    PAVU_FIELD(std::string, elementType);
    PAVU_FIELD(std::string, elementKey);
    PAVU_FIELD(std::string, text);
    PAVU_FIELD(JsonValue, textStyle);
    PAVU_FIELD(JsonValue, buttonText);
    PAVU_FIELD(JsonValue, buttonAction);
    PAVU_FIELD(JsonValue, icon);
    PAVU_FIELD(JsonValue, description);
    PAVU_FIELD(JsonValue, listItemData);
    PAVU_FIELD(std::string, groupTitle);
    PAVU_FIELD(List<std::string>, groupItems);
    PAVU_FIELD(int64_t, displayOrder) = 0;
};

struct OnboardingProgressAllProcessesSubProcessesScenes {
    PAVU_ENTITY(OnboardingProgressAllProcessesSubProcessesScenes);
    PAVU_FIELD(int64_t, sceneId) = 0;
    PAVU_FIELD(std::string, sceneCode);
    PAVU_FIELD(std::string, sceneName);
    PAVU_FIELD(std::string, sceneTitle);
    PAVU_FIELD(std::string, sceneStatus);  // an OnboardingStatus code
    PAVU_FIELD(int64_t, displayOrder) = 0;
    PAVU_FIELD(bool, showAnimatedTextKit) = false;
    PAVU_FIELD(List<OnboardingProgressAllProcessesSubProcessesScenesElements>, elements);
    PAVU_FIELD(JsonValue, sceneProgressData);
    PAVU_FIELD(Opt<OnboardingProgressAllProcessesSubProcessesScenesPreSceneProgressData>,
               preSceneProgressData);
};

// One step of a process.
struct OnboardingProgressAllProcessesSubProcesses {
    PAVU_ENTITY(OnboardingProgressAllProcessesSubProcesses);
    PAVU_FIELD(int64_t, subProcessId) = 0;
    PAVU_FIELD(std::string, subProcessCode);
    PAVU_FIELD(std::string, subProcessName);
    PAVU_FIELD(std::string, subProcessStatus);  // an OnboardingStatus code
    PAVU_FIELD(int64_t, displayOrder) = 0;
    PAVU_FIELD(List<OnboardingProgressAllProcessesSubProcessesScenes>, scenes);
};

struct OnboardingProgressAllProcesses {
    PAVU_ENTITY(OnboardingProgressAllProcesses);
    PAVU_FIELD(int64_t, processId) = 0;
    PAVU_FIELD(std::string, processCode);
    PAVU_FIELD(std::string, processName);
    PAVU_FIELD(std::string, processType);
    PAVU_FIELD(std::string, processStatus);  // an OnboardingStatus code
    PAVU_FIELD(int64_t, displayOrder) = 0;
    PAVU_FIELD(bool, canSkip) = false;
    PAVU_FIELD(List<OnboardingProgressAllProcessesSubProcessesScenes>, scenes);
    PAVU_FIELD(Opt<List<OnboardingProgressAllProcessesSubProcesses>>,
               subProcesses) = List<OnboardingProgressAllProcessesSubProcesses>{};
    PAVU_FIELD(Opt<List<OnboardingProgressAllProcessesSubProcessesScenes>>,
               subScenes) = List<OnboardingProgressAllProcessesSubProcessesScenes>{};
};

// The root of the tour: the last process is the running one. The process list, and with it
// every node of the tree, is shared by the copies of a root (copyWith), so a status written
// through one copy shows in all. An unset list is written as null.
struct OnboardingProgressEntity {
    using Processes = List<OnboardingProgressAllProcesses>;

    PAVU_ENTITY(OnboardingProgressEntity);
    PAVU_FIELD(std::string, mainProcessName);
    Shared<Processes> allProcesses{"allProcesses", {}};

    // A new root named `name` over `processes`, or over this root's own list when none is given.
    OnboardingProgressEntity copyWith(std::string name,
                                      std::optional<Shared<Processes>> processes = {}) const;

    static void afterRead(OnboardingProgressEntity& entity, const json::Json& map);
    void afterWrite(json::Json& map) const;
};

}  // namespace data_module
