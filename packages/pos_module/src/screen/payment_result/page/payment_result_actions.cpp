/*
 * Holds the steps the payment result layouts share: building the eTIMS box, reporting the print
 * step of the guided first sale, and editing the order's note. The layouts pass in their cubit or
 * options, and the functions keep no state of their own. The onboarding event is computed by
 * onboardingPrintStepEvent and fired separately, so its conditions can be checked without the
 * event hub.
 */
#include "pos_module/src/screen/payment_result/page/payment_result_actions.h"

#include "core_base/src/base/event_hub.h"
#include "pos_module/src/screen/payment_result/view/etims_status_box.h"
#include "pos_module/src/ui/dialog/note_dialog.h"

namespace pos_module {

EtimsStatusBox* etimsStatusBoxFor(const PaymentResultState& state,
                                  const std::shared_ptr<PaymentResultCubit>& cubit) {
    if (!state.showEtims || !state.etimsStatus) return nullptr;
    // The box keeps its callback for as long as it lives, so it holds the cubit weakly; a retry
    // after the cubit is gone does nothing.
    std::weak_ptr<PaymentResultCubit> weak = cubit;
    return new EtimsStatusBox(*state.etimsStatus, state.etimsFailReason, state.etimsInfo, [weak] {
        if (auto alive = weak.lock()) alive->pushEtims();
    });
}

namespace {

constexpr const char* kPrintStepNotStarted = "NOT_STARTED";
constexpr const char* kPrintStepInProgress = "IN_PROGRESS";

bool printStepOpen(const std::string& status) {
    return status == kPrintStepNotStarted || status == kPrintStepInProgress;
}

}  // namespace

std::optional<UpdateOnboardingEvent> onboardingPrintStepEvent(
    const std::optional<data_module::OnboardingProgressEntity>& progress) {
    if (!progress || !progress->allProcesses.isSet() || progress->allProcesses.get().empty())
        return std::nullopt;
    // The last process in the list is the one examined; earlier ones are ignored.
    const auto& process = progress->allProcesses.get().back();
    if (!process.subProcesses || !process.subScenes) return std::nullopt;
    const auto& subProcesses = *process.subProcesses;
    const auto& subScenes = *process.subScenes;
    if (subProcesses.empty() || subScenes.empty()) return std::nullopt;
    if (subProcesses.front().subProcessStatus != kPrintStepNotStarted &&
        subProcesses.back().subProcessStatus != kPrintStepInProgress)
        return std::nullopt;
    // At least five scenes are required, so a list of four yields no event. The check also keeps
    // the subScenes[3] access below within bounds.
    if (subScenes.size() < 5) return std::nullopt;
    if (process.processStatus != kPrintStepInProgress) return std::nullopt;
    // the print step is the fourth; a shorter tour has none
    if (subProcesses.size() < 4 || !printStepOpen(subProcesses[3].subProcessStatus)) return std::nullopt;
    return UpdateOnboardingEvent{.step = OnboardingStep::printReceipt,
                                 .sceneId = std::to_string(subScenes[3].sceneId),
                                 .subProcessId = std::to_string(subProcesses.back().subProcessId)};
}

void updateOnboardingPrintStep(const PaymentResultLayoutOptions& options) {
    if (!options.onboardingProgress) return;
    if (auto event = onboardingPrintStepEvent(options.onboardingProgress()))
        core_module::EventHub::fire(*event);
}

// An empty note counts as no note: with an order note of "" and a default of "Thanks", the dialog
// starts with "Thanks". When both are missing or empty it starts blank.
QString paymentNoteStartText(const data_module::OrdersVo& order,
                             const std::optional<data_module::NoteActivityActivityConfig>& activity) {
    if (order.form && order.form->data && !order.form->data->empty())
        return QString::fromStdString(*order.form->data);
    if (activity && activity->defaultNote && !activity->defaultNote->empty())
        return QString::fromStdString(*activity->defaultNote);
    return {};
}

QCoro::Task<void> updatePaymentNote(std::shared_ptr<PaymentResultCubit> cubit) {
    const QString start = paymentNoteStartText(cubit->dataSource()->order, cubit->state().noteActivity);
    const auto note = co_await NoteDialog::open(start);
    // The cubit may have been closed while the dialog was open. The shared pointer keeps the
    // object alive but not open, hence the second test.
    if (!note || cubit->isClosed()) co_return;
    co_await cubit->updateNote(note->toStdString());
}

}  // namespace pos_module
