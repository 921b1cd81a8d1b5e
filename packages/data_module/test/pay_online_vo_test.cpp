#include "data_module/src/vo/pay_online_vo.h"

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

}  // namespace
}  // namespace data_module
