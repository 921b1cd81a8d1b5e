#include "data_module/src/vo/pay_online_vo.h"

#include "data_module/src/vo/member_balance_pay_online.h"
#include "service_module/src/pos/open_store_payment.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace data_module {
namespace {

TEST(PayOnlineVoTest, TheBodyHasEveryKeyInOrderWithNullsForFieldsWithoutValue) {
    struct Case {
        const char* name;
        PayOnlineVo vo;
        const char* json;
    };
    const Case cases[] = {
        {"nothing set",
         {},
         R"({"retailerId":0,"businessNumber":null,"customerId":null,"payTypeId":null,"payTypeValue":null,)"
         R"("payTypeChannelId":0,"payTypeChannelValue":"","payAccountType":0,"mobileCode":"","payAccount":"",)"
         R"("accountName":null,"payAmount":""})"},
        {"every field set",
         {.retailerId = 7,
          .businessNumber = "QX0012026121716",
          .customerId = 9007199254740993,
          .payTypeId = 30,
          .payTypeValue = "Pesapal",
          .payTypeChannelId = 31,
          .payTypeChannelValue = "M-Pesa",
          .payAccountType = 2,
          .mobileCode = "254",
          .payAccount = "0712345678",
          .accountName = "Wanjiru",
          .payAmount = "1250.50"},
         R"({"retailerId":7,"businessNumber":"QX0012026121716","customerId":9007199254740993,"payTypeId":30,)"
         R"("payTypeValue":"Pesapal","payTypeChannelId":31,"payTypeChannelValue":"M-Pesa","payAccountType":2,)"
         R"("mobileCode":"254","payAccount":"0712345678","accountName":"Wanjiru","payAmount":"1250.50"})"},
        {"empty texts stay texts, not nulls",
         {.businessNumber = "", .payTypeValue = "", .accountName = ""},
         R"({"retailerId":0,"businessNumber":"","customerId":null,"payTypeId":null,"payTypeValue":"",)"
         R"("payTypeChannelId":0,"payTypeChannelValue":"","payAccountType":0,"mobileCode":"","payAccount":"",)"
         R"("accountName":"","payAmount":""})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.vo.toJson().dump(), c.json);
    }
}

// A channel of a platform, as the store's payment list gives it.
service_module::OpenStorePayment payOnlineChannel() {
    service_module::OpenStorePayment channel;
    channel.id = 21;
    channel.name = QStringLiteral("M-Wallet");
    channel.status = 1;
    channel.accountType = 2;
    channel.paymentType = 1;
    channel.platformId = 2;
    channel.platformName = QStringLiteral("Mobile money");
    return channel;
}

TEST(PayOnlineVoTest, TheMemberBalancePaymentFillsTheChannelsPlatformAndTheBareCallingCode) {
    const MemberBalanceOnlinePayment payment{.storeId = 311,
                                             .businessNumber = "QX3112026121716300101",
                                             .memberId = 4401,
                                             .customerNo = QStringLiteral("0712345678"),
                                             .payAmount = QStringLiteral("120.50")};
    struct Case {
        const char* name;
        std::optional<QString> mobileCode;  // none: no country chosen
        const char* sent;
    };
    const Case cases[] = {
        {"a plus sign in front", QStringLiteral("+254"), "254"},
        {"plus signs anywhere", QStringLiteral("+1+264"), "1264"},
        {"digits only", QStringLiteral("255"), "255"},
        {"no country", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<service_module::OpenCountry> country;
        if (c.mobileCode) country = service_module::OpenCountry{.id = 110, .mobileCode = *c.mobileCode};
        const auto vo = memberBalancePayOnlineVo(payment, payOnlineChannel(), country);
        EXPECT_EQ(
            vo.toJson().dump(),
            std::string(R"({"retailerId":311,"businessNumber":"QX3112026121716300101","customerId":4401,)"
                        R"("payTypeId":2,"payTypeValue":"Mobile money","payTypeChannelId":21,)"
                        R"("payTypeChannelValue":"M-Wallet","payAccountType":2,"mobileCode":")") +
                c.sent + R"(","payAccount":"0712345678","accountName":null,"payAmount":"120.50"})");
    }

    // a top-level method has no platform: both platform keys are null
    auto topLevel = payOnlineChannel();
    topLevel.platformId.reset();
    topLevel.platformName.reset();
    const auto vo = memberBalancePayOnlineVo(MemberBalanceOnlinePayment{}, topLevel, std::nullopt);
    EXPECT_EQ(vo.payTypeId, std::nullopt);
    EXPECT_EQ(vo.payTypeValue, std::nullopt);
    EXPECT_EQ(vo.retailerId, 0);
    EXPECT_EQ(vo.businessNumber, "");
    EXPECT_EQ(vo.customerId, std::nullopt);
}

}  // namespace
}  // namespace data_module
