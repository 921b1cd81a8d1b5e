/*
 * Holds what the shift page shows and what has been typed into it, as value types that the bloc
 * copies, changes and emits whole. The three detail parts each carry their own loading flag and
 * the request they belong to, so a dialog can load while the rest of the state stays as it was.
 */
#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "pos_module/src/screen/operations/model/shift_handover_model.h"
#include "pos_module/src/screen/state_fields.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// handoverId and requestKey are written when the request starts and decide later whether an answer
// still belongs here.
struct ShiftHandoverRecordDetailState {
    PAVU_STATE(ShiftHandoverRecordDetailState);
    PAVU_FIELD(bool, loading) = false;
    PAVU_FIELD(std::optional<std::string>, handoverId);
    PAVU_FIELD(std::optional<std::string>, requestKey);
    PAVU_FIELD(std::optional<ShiftHandoverRecord>, record);
    QString toString() const;
};

// `details` holds only the lines left after filtering by paymentMethod.
struct ShiftHandoverOrderDetailsState {
    PAVU_STATE(ShiftHandoverOrderDetailsState);
    PAVU_FIELD(bool, loading) = false;
    PAVU_FIELD(std::optional<std::string>, handoverId);
    PAVU_FIELD(std::optional<std::string>, requestKey);
    PAVU_FIELD(std::optional<std::string>, paymentMethod);
    PAVU_FIELD(std::vector<ShiftOrderDetail>, details);
    QString toString() const;
};

struct ShiftHandoverRefundDetailsState {
    PAVU_STATE(ShiftHandoverRefundDetailsState);
    PAVU_FIELD(bool, loading) = false;
    PAVU_FIELD(std::optional<std::string>, handoverId);
    PAVU_FIELD(std::optional<std::string>, requestKey);
    PAVU_FIELD(std::optional<std::string>, paymentMethod);
    PAVU_FIELD(std::vector<ShiftRefundDetail>, details);
    QString toString() const;
};

// dataStatus and errorMessage are shared: page loads, opening, handover and detail answers all
// write them.
struct ShiftHandoverState {
    PAVU_STATE(ShiftHandoverState);
    PAVU_FIELD(core_module::DataLoadingStatus, dataStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::optional<std::string>, errorMessage);
    PAVU_FIELD(std::optional<ShiftHandoverRecord>, currentShift);  // the cashier's shift being worked
    PAVU_FIELD(std::vector<ShiftHandoverRecord>, records);         // the history page shown
    PAVU_FIELD(int64_t, pageIndex) = 1;
    PAVU_FIELD(int64_t, totalSize) = 0;
    PAVU_FIELD(bool, hasMoreData) = false;
    PAVU_FIELD(ShiftHandoverFilter, filter);
    PAVU_FIELD(ShiftHandoverRecordDetailState, selectedRecordDetail);
    PAVU_FIELD(ShiftHandoverOrderDetailsState, retailOrderDetails);
    PAVU_FIELD(ShiftHandoverRefundDetailsState, refundDetails);
    // "0" counts as a readable amount, so a shift can be opened without typing one; a successful
    // handover puts it back.
    PAVU_FIELD(std::string, openingCashInput) = "0";
    PAVU_FIELD(std::string, actualCashInput);
    PAVU_FIELD(std::string, handoverReasonInput);

    QString toString() const;
};

}  // namespace pos_module
