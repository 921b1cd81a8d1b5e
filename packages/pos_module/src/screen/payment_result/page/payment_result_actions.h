#pragma once

#include "data_module/src/entity/note_activity_entity.h"
#include "data_module/src/entity/onboarding_progress_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/screen/onboarding/update_onboarding_event.h"
#include "pos_module/src/screen/payment_result/payment_result_cubit.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace pos_module {

struct ReceiptOutputParams;
class EtimsStatusBox;

// What the result layouts can be given; the defaults are the application's.
struct PaymentResultLayoutOptions {
    PaymentResultCubit::Params cubit;
    // The guided first sale's progress; none: no tour is running.
    std::function<std::optional<data_module::OnboardingProgressEntity>()> onboardingProgress;
    // The mobile print; by default PrintReceiptMobileUtils::printReceipt.
    // `onPrint` runs once the print dialog closed after a print.
    std::function<QCoro::Task<void>(ReceiptOutputParams receipt, std::function<void()> onPrint)> mobilePrint;
};

// The eTIMS box of a result state, its retry pushing again through the cubit; none when the state
// shows no box.
EtimsStatusBox* etimsStatusBoxFor(const PaymentResultState& state,
                                  const std::shared_ptr<PaymentResultCubit>& cubit);

// The print step of the guided first sale, when the progress meets every condition of it.
std::optional<UpdateOnboardingEvent> onboardingPrintStepEvent(
    const std::optional<data_module::OnboardingProgressEntity>& progress);
// Fires that step on EventHub when there is one.
void updateOnboardingPrintStep(const PaymentResultLayoutOptions& options);

// The text the note dialog starts with: the order's note, else the activity's default note.
QString paymentNoteStartText(const data_module::OrdersVo& order,
                             const std::optional<data_module::NoteActivityActivityConfig>& activity);

// The note action of both layouts: the dialog, then the cubit stores what it was confirmed with
// (an empty text too); a dialog closed without confirming stores nothing.
QCoro::Task<void> updatePaymentNote(std::shared_ptr<PaymentResultCubit> cubit);

}  // namespace pos_module
