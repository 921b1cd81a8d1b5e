#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/store_entity.h"

namespace data_module {

// Shift records as the server answers them. Amounts are decimal texts, times texts. Several
// figures come under two keys (id / shiftId, number / shiftNo ...); reading never copies one
// into the other, the screens choose.

// A user named with a shift.
struct ShiftHandoverUserDto {
    PAVU_ENTITY(ShiftHandoverUserDto);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, username);
};

// A store named with a shift.
struct ShiftHandoverStoreDto {
    PAVU_ENTITY(ShiftHandoverStoreDto);
    PAVU_FIELD(Opt<std::string>, storeName);
};

// The amount of one payment method in a shift.
struct ShiftHandoverPaymentDto {
    PAVU_ENTITY(ShiftHandoverPaymentDto);
    PAVU_FIELD(Opt<std::string>, orderType);  // "POS_SALE_ORDER_RETURN" marks refund payments
    PAVU_FIELD(Opt<std::string>, paymentTypeName);
    PAVU_FIELD(Opt<std::string>, paymentValue);
    PAVU_FIELD(Opt<std::string>, amount);
};

// One cashier shift, from opening to handover.
struct ShiftHandoverDto {
    PAVU_ENTITY(ShiftHandoverDto);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, shiftId);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, shiftNo);
    PAVU_FIELD(Opt<int64_t>, status);  // 0 open, 1 closed; anything else: not opened
    PAVU_FIELD(Opt<std::string>, shiftStartTime);
    PAVU_FIELD(Opt<std::string>, openTime);
    PAVU_FIELD(Opt<std::string>, shiftEndTime);
    PAVU_FIELD(Opt<std::string>, handoverTime);
    PAVU_FIELD(Opt<std::string>, openingCash);
    PAVU_FIELD(Opt<std::string>, actualCash);
    PAVU_FIELD(Opt<std::string>, expectedCash);
    PAVU_FIELD(Opt<std::string>, cashSales);
    PAVU_FIELD(Opt<std::string>, cashRefund);
    PAVU_FIELD(Opt<std::string>, totalSalesAmount);
    PAVU_FIELD(Opt<std::string>, orderAmount);
    PAVU_FIELD(Opt<std::string>, refundAmount);
    PAVU_FIELD(Opt<std::string>, refundTotal);
    PAVU_FIELD(Opt<int64_t>, orderCount);
    PAVU_FIELD(Opt<int64_t>, returnCount);
    PAVU_FIELD(Opt<std::string>, discountTotal);
    PAVU_FIELD(Opt<std::string>, varianceReason);
    PAVU_FIELD(Opt<std::string>, remark);
    PAVU_FIELD(Opt<std::string>, storeName);
    PAVU_FIELD(Opt<StoreEntity>, storeData);
    PAVU_FIELD(Opt<ShiftHandoverUserDto>, userData);
    PAVU_FIELD(Opt<List<ShiftHandoverPaymentDto>>, paymentList);
    PAVU_FIELD(Opt<EmployeeEntity>, cashierData);
};

// Payments of a shift per payment method.
struct ShiftHandoverPaymentStatDto {
    PAVU_ENTITY(ShiftHandoverPaymentStatDto);
    PAVU_FIELD(Opt<List<ShiftHandoverPaymentDto>>, paymentStatList);
};

// One sale or refund order taken during a shift.
struct ShiftHandoverOrderRecordDto {
    PAVU_ENTITY(ShiftHandoverOrderRecordDto);
    PAVU_FIELD(Opt<int64_t>, handoverId);
    PAVU_FIELD(Opt<std::string>, orderNumber);
    PAVU_FIELD(Opt<std::string>, subNumber);
    PAVU_FIELD(Opt<std::string>, paymentTypeName);
    PAVU_FIELD(Opt<std::string>, paymentValue);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<std::string>, orderTime);
};

// A page of past shifts.
struct ShiftHandoverRecordPageDto {
    PAVU_ENTITY(ShiftHandoverRecordPageDto);
    PAVU_FIELD(Opt<int64_t>, total);
    PAVU_FIELD(Opt<int64_t>, size);
    PAVU_FIELD(Opt<int64_t>, current);
    PAVU_FIELD(Opt<int64_t>, pages);
    PAVU_FIELD(Opt<List<ShiftHandoverDto>>, data);
};

// A page of a shift's order records.
struct ShiftHandoverOrderRecordPageDto {
    PAVU_ENTITY(ShiftHandoverOrderRecordPageDto);
    PAVU_FIELD(Opt<int64_t>, total);
    PAVU_FIELD(Opt<int64_t>, size);
    PAVU_FIELD(Opt<int64_t>, current);
    PAVU_FIELD(Opt<int64_t>, pages);
    PAVU_FIELD(Opt<List<ShiftHandoverOrderRecordDto>>, data);
};

}  // namespace data_module
