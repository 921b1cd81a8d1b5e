#pragma once

#include <cstdint>

// The server's codes on a sale order and its lines, as the order, refund and receipt code reads them.
namespace pos_module::order_code {

// A line's promotionActType.
inline constexpr int64_t kBundleLine = 1;
inline constexpr int64_t kAddOnLine = 2;
inline constexpr int64_t kGiftLine = 3;
inline constexpr int64_t kPriceDropLine = 4;
inline constexpr int64_t kPresaleLine = 5;

// The head's orderType.
inline constexpr int64_t kCreditOrder = 3;

// The head's orderStatus.
inline constexpr int64_t kUnfinishedOrder = 1;
inline constexpr int64_t kCompletedOrder = 2;
inline constexpr int64_t kCancelledOrder = 3;

// The head's paymentStatus.
inline constexpr int64_t kPartlyPaid = 1;

// The eTIMS push status of a sale.
inline constexpr int kEtimsNotPushed = 1;
inline constexpr int kEtimsPushed = 2;
inline constexpr int kEtimsPushFailed = 3;
inline constexpr int kEtimsPushPending = 4;

}  // namespace pos_module::order_code
