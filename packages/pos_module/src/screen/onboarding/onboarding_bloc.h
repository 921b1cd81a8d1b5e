#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "pos_module/src/screen/onboarding/update_onboarding_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

namespace data_module {
struct OnboardingProgressEntity;
}
namespace zq_http_kit {
class ApiService;
}

namespace pos_module {

struct OnboardingState {
    PAVU_STATE(OnboardingState);
    // A changed tree is a new root over the same nodes, so states tell trees apart by their root.
    PAVU_FIELD(std::shared_ptr<const data_module::OnboardingProgressEntity>, onboardingProgressEntity);
    // The user is in onboarding: the dashboard shows the assistant.
    PAVU_FIELD(std::optional<bool>, isOnboarding);
    // The retail flow was skipped.
    PAVU_FIELD(std::optional<bool>, allCompleted);

    QString toString() const;
};

struct OnboardingInitEvent {};
struct OnboardingUpdateEvent {
    OnboardingStep step = OnboardingStep::selectProduct;
    std::optional<std::string> subProcessId;
    std::optional<std::string> sceneId;
};
struct OnboardingSkipEvent {
    std::optional<int64_t> processId;
};

using OnboardingEvent = std::variant<OnboardingInitEvent, OnboardingUpdateEvent, OnboardingSkipEvent>;

struct OnboardingBlocOptions {
    // None: the ApiService in DI.
    std::shared_ptr<zq_http_kit::ApiService> api;
    // The signed-in user's onboarding flag (1: in onboarding); none: the UserOpenService in DI.
    std::function<std::optional<int64_t>()> userOnboardingFlag;
};

// The guided first sale: the server's progress tree, advanced as the cashier performs its steps,
// and skipped on request. Listens on the event bus for the steps and for reload requests.
class OnboardingBloc : public core_module::BaseBloc<OnboardingEvent, OnboardingState> {
public:
    explicit OnboardingBloc(OnboardingBlocOptions options = {});

    // The scene ids already typed out by the assistant; one set for the whole program, touched on
    // the UI thread only, emptied at sign-out.
    static std::set<int64_t>& checkList();

private:
    QCoro::Task<> init(const OnboardingInitEvent& event);
    QCoro::Task<> update(const OnboardingUpdateEvent& event);
    QCoro::Task<> skip(const OnboardingSkipEvent& event);
    std::shared_ptr<zq_http_kit::ApiService> api() const;
    std::optional<int64_t> userOnboardingFlag() const;

    OnboardingBlocOptions options_;
};

// The tree of the OnboardingBloc in DI, as the POS screens read it for their onboarding steps;
// none without a bloc or a tree.
std::optional<data_module::OnboardingProgressEntity> currentOnboardingProgress();

}  // namespace pos_module
