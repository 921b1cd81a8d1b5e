#pragma once

#include "data_module/src/vo/pay_online_vo.h"

#include "service_module/src/user/open_user.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace service_module {
struct OpenStorePayment;
}

namespace data_module {

// What the member balance payment knows when it starts an online payment.
struct MemberBalanceOnlinePayment {
    int64_t storeId = 0;         // 0 when no store is chosen
    std::string businessNumber;  // a new local order number
    std::optional<int64_t> memberId;
    QString customerNo;
    QString payAmount;
};

// The request body of the member balance payment for the chosen online method: its platform and
// channel, the country's calling code without any "+" ("" without a country), no account name.
PayOnlineVo memberBalancePayOnlineVo(const MemberBalanceOnlinePayment& payment,
                                     const service_module::OpenStorePayment& method,
                                     const std::optional<service_module::OpenCountry>& country);

// A calling code as the payment platforms take it: every "+" removed ("+254" -> "254").
std::string mobileCodeWithoutPlus(const QString& mobileCode);

}  // namespace data_module
