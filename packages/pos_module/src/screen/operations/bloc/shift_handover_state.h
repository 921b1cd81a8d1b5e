#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "pos_module/src/screen/operations/model/shift_handover_model.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pos_module {

struct ShiftHandoverRecordDetailState {
    bool loading = false;
    std::optional<std::string> handoverId;
    std::optional<std::string> requestKey;
    std::optional<ShiftHandoverRecord> record;
    bool operator==(const ShiftHandoverRecordDetailState&) const = default;
    QString toString() const;
};

struct ShiftHandoverOrderDetailsState {
    bool loading = false;
    std::optional<std::string> handoverId;
    std::optional<std::string> requestKey;
    std::optional<std::string> paymentMethod;
    std::vector<ShiftOrderDetail> details;
    bool operator==(const ShiftHandoverOrderDetailsState&) const = default;
    QString toString() const;
};

struct ShiftHandoverRefundDetailsState {
    bool loading = false;
    std::optional<std::string> handoverId;
    std::optional<std::string> requestKey;
    std::optional<std::string> paymentMethod;
    std::vector<ShiftRefundDetail> details;
    bool operator==(const ShiftHandoverRefundDetailsState&) const = default;
    QString toString() const;
};

struct ShiftHandoverState {
    core_module::DataLoadingStatus dataStatus = core_module::DataLoadingStatus::initial;
    std::optional<std::string> errorMessage;
    std::optional<ShiftHandoverRecord> currentShift;  // the cashier's shift being worked
    std::vector<ShiftHandoverRecord> records;         // the history page shown
    int64_t pageIndex = 1;
    int64_t totalSize = 0;
    bool hasMoreData = false;
    ShiftHandoverFilter filter;
    ShiftHandoverRecordDetailState selectedRecordDetail;
    ShiftHandoverOrderDetailsState retailOrderDetails;
    ShiftHandoverRefundDetailsState refundDetails;
    std::string openingCashInput = "0";
    std::string actualCashInput;
    std::string handoverReasonInput;

    bool operator==(const ShiftHandoverState&) const = default;
    QString toString() const;
};

}  // namespace pos_module
