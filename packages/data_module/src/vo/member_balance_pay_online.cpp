/*
 * Fills the body of an online member balance payment from the payment's own data, the chosen
 * method and, if there is one, the country.
 */
#include "data_module/src/vo/member_balance_pay_online.h"

#include "service_module/src/pos/open_store_payment.h"

namespace data_module {

std::string mobileCodeWithoutPlus(const QString& mobileCode) {
    QString digits = mobileCode;
    digits.remove(QLatin1Char('+'));
    return digits.toStdString();
}

PayOnlineVo memberBalancePayOnlineVo(const MemberBalanceOnlinePayment& payment,
                                     const service_module::OpenStorePayment& method,
                                     const std::optional<service_module::OpenCountry>& country) {
    // payTypeId takes the platform's id, the channel fields the method's own id and name.
    // Designated initialisers must follow the order in which PayOnlineVo declares its members.
    PayOnlineVo vo{
        .retailerId = payment.storeId,
        .businessNumber = payment.businessNumber,
        .customerId = payment.memberId,
        .payTypeId = method.platformId,
        .payTypeChannelId = method.id,
        .payTypeChannelValue = method.name.toStdString(),
        .payAccountType = method.accountType,
        .mobileCode = country ? mobileCodeWithoutPlus(country->mobileCode) : std::string(),
        .payAccount = payment.customerNo.toStdString(),
        .payAmount = payment.payAmount.toStdString(),
    };
    // Without a platform name payTypeValue keeps its default.
    if (method.platformName) vo.payTypeValue = method.platformName->toStdString();
    return vo;
}

}  // namespace data_module
