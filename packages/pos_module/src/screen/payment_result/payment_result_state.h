/*
 * Holds what the payment result page shows, together with the numeric codes of the eTIMS push. The
 * fields start with defaults that stand until something has been loaded, and isFinal() tells from
 * the push code whether it has settled.
 */
#pragma once

#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/note_activity_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "pos_module/src/screen/state_fields.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace pos_module {

// eTIMS push states of an order as the result page shows them.
namespace etims_push_status {
inline constexpr int64_t kPushing = 1;
inline constexpr int64_t kVerified = 2;
inline constexpr int64_t kFailed = 3;
inline constexpr int64_t kPendingVerification = 4;
inline constexpr int64_t kOffline = 5;
// Verified and failed end the polling.
inline bool isFinal(std::optional<int64_t> status) {
    // An empty optional equals no code, so an unknown status counts as not final, as do 1, 4 and
    // 5.
    return status == kVerified || status == kFailed;
}
}  // namespace etims_push_status

struct PaymentResultState {
    PAVU_STATE(PaymentResultState);
    PAVU_FIELD(std::optional<data_module::ReceiptEntity>, receiptTemplate);
    PAVU_FIELD(bool, showEtims) = false;
    PAVU_FIELD(std::optional<int64_t>, etimsStatus);
    PAVU_FIELD(std::optional<std::string>, etimsFailReason);
    PAVU_FIELD(std::optional<data_module::EtimsInfoEntity>, etimsInfo);
    PAVU_FIELD(bool, displayPointsSection) = false;
    PAVU_FIELD(int64_t, earnedPoints) = 0;
    // Starts as a present zero, while balancePoints starts empty: a test for a value tells the two
    // apart, a test for zero does not.
    PAVU_FIELD(std::optional<int64_t>, pointDeductPoints) = 0;
    PAVU_FIELD(std::optional<int64_t>, balancePoints);
    PAVU_FIELD(std::optional<data_module::NoteActivityActivityConfig>, noteActivity);

    // "PaymentResultState(receiptTemplate: Instance of 'ReceiptEntity', showEtims: false, ...)"
    QString toString() const;
};

}  // namespace pos_module
