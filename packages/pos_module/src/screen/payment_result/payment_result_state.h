#pragma once

#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/note_activity_entity.h"
#include "data_module/src/entity/receipt_entity.h"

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
    return status == kVerified || status == kFailed;
}
}  // namespace etims_push_status

struct PaymentResultState {
    std::optional<data_module::ReceiptEntity> receiptTemplate;
    bool showEtims = false;
    std::optional<int64_t> etimsStatus;
    std::optional<std::string> etimsFailReason;
    std::optional<data_module::EtimsInfoEntity> etimsInfo;
    bool displayPointsSection = false;
    int64_t earnedPoints = 0;
    std::optional<int64_t> pointDeductPoints = 0;
    std::optional<int64_t> balancePoints;
    std::optional<data_module::NoteActivityActivityConfig> noteActivity;

    QString toString() const;
    bool operator==(const PaymentResultState&) const = default;
};

}  // namespace pos_module
