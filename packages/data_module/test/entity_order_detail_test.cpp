#include "entity_test_support.h"

#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/order_entity.h"

namespace data_module::testing {
namespace {

class OrderDetailTest : public JsonTest {};

TEST_F(OrderDetailTest, NewRecordsWriteTheirKeysInOrder) {
    expectEmptyWrite<OrderDetailEntity>("form,infoList,settlementList,orderSettlementList");
    expectEmptyWrite<OrderDetailFormRelationDTO>("id,number,subNumber,gmtCreate");
    expectEmptyWrite<RetailPaymentBatchEntity>("batchNo,paidAt,settlements",
                                               R"({"batchNo":0,"settlements":[]})");
    expectEmptyWrite<OrderDetailForm>(
        "id,customerId,customerName,customerNumber,customerVatNo,customerEmail,customerPhone,retailerId,"
        "retailerName,"
        "retailerNumber,time,timeStr,number,subNumber,refundType,total,discount,excludingTaxDiscount,"
        "returnExcludingTaxDiscount,promotionDiscountAmount,taxAmount,actual,changeAmount,userId,userName,"
        "data,"
        "nucleus,paymentStatus,orderStatus,refundStatus,refundStatusDesc,amount,companyId,enterpriseId,"
        "gmtCreate,"
        "gmtCreateSecStr,gmtModified,returnUserName,returnTime,returnTimeSecStr,returnTotal,"
        "actualRefundAmount,"
        "returnActual,paidAmount,returnDiscount,isTaxFree,relationDTO,paymentIdentifier,peopleId,peopleName,"
        "returnDateStr,etimsPushStatus,etimsCode,etimsFailRemark,etimsInfo,pointDeductPoints,"
        "pointDeductAmount,"
        "pointDeductRuleId,pointEarnRuleId,orderType,pointEarnPoints,profitMarginEarnPoints,refundEarnPoints,"
        "refundDeductPoints,refundDeductAmount,paidDepositAmount,balanceDueAmount,paymentBatches,"
        "expectedDeliveryTime,expectedDeliveryTimeStr,couponAmount",
        R"({"paymentBatches":[]})");
    EXPECT_EQ(OrderDetailForm{}.toJson().size(), 71u);
}

TEST_F(OrderDetailTest, BothRelationRecordsWriteTheSameMap) {
    const char* cases[] = {
        R"({"id":7,"number":"PS1","subNumber":"PS1-1","gmtCreate":"2024-03-05 09:12:44"})",
        R"({"gmtCreate":"2024-03-05","number":"PS2"})",
        "{}",
    };
    for (const char* map : cases) {
        SCOPED_TRACE(map);
        const Json order = OrderRelationDTO::fromJson(parse(map)).toJson();
        const Json detail = OrderDetailFormRelationDTO::fromJson(parse(map)).toJson();
        EXPECT_EQ(order.dump(), detail.dump());
        EXPECT_EQ(keysOf(order), "id,number,subNumber,gmtCreate");
    }
    // and inside their records, through the converter
    const auto order = fromJsonAsT<OrderEntity>(parse(R"({"relationDTO":{"id":7,"number":"PS1"}})"));
    const auto form = fromJsonAsT<OrderDetailForm>(parse(R"({"relationDTO":{"id":7,"number":"PS1"}})"));
    ASSERT_TRUE(order && form);
    EXPECT_EQ(order->toJson()["relationDTO"], form->toJson()["relationDTO"]);
}

// How the header's "paymentBatches" reads: the batches as written back, or "fails".
TEST_F(OrderDetailTest, TheHeaderReadsItsPaymentBatchesByItsOwnStep) {
    struct Case {
        const char* batches;
        const char* written;
    };
    const Case cases[] = {
        {"null", "[]"},
        {R"("x")", "[]"},
        {R"({"batchNo":1})", "[]"},
        {"[]", "[]"},
        {R"([{"batchNo":2},7,{"batchNo":1,"paidAt":"09:00"}])",
         R"([{"batchNo":2,"paidAt":null,"settlements":[]},{"batchNo":1,"paidAt":"09:00","settlements":[]}])"},
        {R"([{}])", R"([{"batchNo":0,"paidAt":null,"settlements":[]}])"},
        {R"([{"batchNo":null,"paidAt":null}])", R"([{"batchNo":0,"paidAt":null,"settlements":[]}])"},
        {R"([{"batchNo":2.7}])", R"([{"batchNo":2,"paidAt":null,"settlements":[]}])"},
        {R"([{"batchNo":-2.7}])", R"([{"batchNo":-2,"paidAt":null,"settlements":[]}])"},
        {R"([{"batchNo":"2"}])", "fails"},
        {R"([{"batchNo":true}])", "fails"},
        {R"([{"batchNo":[1]}])", "fails"},
        {R"([{"paidAt":20240305}])", "fails"},
        {R"([{"paidAt":{}}])", "fails"},
        {R"([{"batchNo":1,"settlements":"x"}])", R"([{"batchNo":1,"paidAt":null,"settlements":[]}])"},
        {R"([{"batchNo":1,"settlements":[{"id":5,"amount":"2.50"},null,3,{"id":6}]}])",
         R"([{"batchNo":1,"paidAt":null,"settlements":[)"
         R"({"id":5,"orderId":null,"paymentType":null,"isDefault":null,"paymentValue":null,"paymentTypeDesc":null,)"
         R"("amount":"2.50","paymentIdentifier":null,"paymentStage":null,"timeSecStr":null},)"
         R"({"id":6,"orderId":null,"paymentType":null,"isDefault":null,"paymentValue":null,"paymentTypeDesc":null,)"
         R"("amount":null,"paymentIdentifier":null,"paymentStage":null,"timeSecStr":null}]}])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.batches);
        const Json header = Json::parse(std::string(R"({"id":1,"paymentBatches":)") + c.batches + "}");
        lines().clear();
        const auto form = fromJsonAsT<OrderDetailForm>(header);
        if (std::string_view(c.written) == "fails") {
            EXPECT_FALSE(form);
            EXPECT_NE(allLines().find("asT<OrderDetailForm>"), std::string::npos) << allLines();
            // the detail keeps its lists while its header is left out
            const Json detail = {{"form", header},
                                 {"infoList", Json::array({{{"id", 3}}})},
                                 {"settlementList", Json::array()}};
            const auto read = fromJsonAsT<OrderDetailEntity>(detail);
            ASSERT_TRUE(read);
            EXPECT_FALSE(read->form);
            ASSERT_TRUE(read->infoList && read->settlementList);
            EXPECT_EQ(read->infoList->size(), 1u);
            EXPECT_TRUE(read->settlementList->empty());
            continue;
        }
        ASSERT_TRUE(form) << allLines();
        EXPECT_EQ(form->toJson()["paymentBatches"].dump(), c.written);
        EXPECT_EQ(OrderDetailForm::fromJson(form->toJson()), *form);
    }
}

TEST_F(OrderDetailTest, HeaderValuesFollowTheirTypes) {
    const auto form = OrderDetailForm::fromJson(parse(
        R"({"taxAmount":"3.75","amount":12,"customerId":123,"isTaxFree":"1","paymentIdentifier":["a",5]})"));
    // tax and amount keep their decimals (a whole number would lose them) and go back as numbers
    EXPECT_EQ(form.taxAmount, "3.75");
    EXPECT_EQ(form.amount, "12");
    EXPECT_EQ(form.customerId, "123");
    EXPECT_EQ(form.isTaxFree, 1);
    EXPECT_EQ(form.paymentIdentifier, (List<std::string>{"a", "5"}));
    const Json written = form.toJson();
    EXPECT_EQ(written["taxAmount"].dump(), "3.75");
    EXPECT_EQ(written["amount"].dump(), "12");
    EXPECT_EQ(written["customerId"], "123");

    // a bad identifier fails the header, and only the header
    const auto detail = fromJsonAsT<OrderDetailEntity>(
        parse(R"({"form":{"paymentIdentifier":["a",null]},"orderSettlementList":[]})"));
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->form);
    EXPECT_TRUE(detail->orderSettlementList && detail->orderSettlementList->empty());
}

TEST_F(OrderDetailTest, TheDetailsListsDecideWhetherItConverts) {
    struct Case {
        const char* map;
        bool converts;
    };
    const Case cases[] = {
        {R"({"form":"PS1","infoList":[{"id":1}],"settlementList":[{"id":2}]})", true},
        {R"({"infoList":null,"settlementList":[]})", true},
        {R"({"infoList":[{"id":1},null]})", false},
        {R"({"infoList":[{"id":1,"serial":[null]}]})", false},  // a failing goods line
        {R"({"infoList":[3]})", false},
        {R"({"settlementList":{"id":2}})", false},
        {R"({"orderSettlementList":[null]})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        lines().clear();
        const auto detail = fromJsonAsT<OrderDetailEntity>(parse(c.map));
        EXPECT_EQ(detail.has_value(), c.converts) << allLines();
        if (!c.converts) {
            EXPECT_NE(allLines().find("asT<OrderDetailEntity>"), std::string::npos) << allLines();
        }
    }
    const auto kept =
        OrderDetailEntity::fromJson(parse(R"({"form":"PS1","infoList":null,"settlementList":[]})"));
    EXPECT_FALSE(kept.form);
    const Json written = kept.toJson();
    EXPECT_TRUE(written["infoList"].is_null());
    EXPECT_EQ(written["settlementList"], Json::array());
    EXPECT_TRUE(written["form"].is_null());
}

// The detail answers read as the response converter reads "info", written, then read back from the
// written text: the same records, and the same text again.
TEST_F(OrderDetailTest, SaleAndReturnDetailsReadAndWriteBackTheSame) {
    for (const char* file : {"pos_order_order_info.json", "pos_order_return_info.json"}) {
        SCOPED_TRACE(file);
        const auto detail = fromJsonAsT<OrderDetailEntity>(seed(file));
        ASSERT_TRUE(detail && detail->form);
        const Json written = detail->toJson();
        const auto again = OrderDetailEntity::fromJson(Json::parse(written.dump()));
        EXPECT_EQ(again, *detail) << written.dump();
        EXPECT_EQ(again.toJson(), written);
    }
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_F(OrderDetailTest, ASaleDetailKeepsItsBatchesLinesAndTaxAuthorityRecord) {
    const auto sale = fromJsonAsT<OrderDetailEntity>(seed("pos_order_order_info.json"));
    ASSERT_TRUE(sale && sale->form && sale->infoList && sale->settlementList);
    const OrderDetailForm& form = *sale->form;
    EXPECT_EQ(form.customerId, "4107");
    EXPECT_EQ(form.taxAmount, "162.21");
    ASSERT_EQ(form.paymentBatches.size(), 2u);
    EXPECT_EQ(form.paymentBatches[1].batchNo, 2);
    ASSERT_EQ(form.paymentBatches[1].settlements.size(), 1u);
    EXPECT_EQ(form.paymentBatches[1].settlements[0].amount, "745.50");
    ASSERT_TRUE(form.etimsInfo && form.etimsInfo->taxSummary);
    EXPECT_EQ(form.etimsInfo->serialNumber, "KRACU0100001234");
    EXPECT_EQ(form.etimsInfo->taxSummary->taxAmountB, "162.21");
    EXPECT_EQ(form.relationDTO->number, "PR2403040007");
    EXPECT_EQ(sale->infoList->at(0).price, "612.5");
    EXPECT_EQ(sale->infoList->at(1).productionMethod, "MADE_TO_ORDER");
    EXPECT_TRUE(sale->orderSettlementList && sale->orderSettlementList->empty());
    const Json written = sale->toJson();
    EXPECT_EQ(written["form"]["taxAmount"].dump(), "162.21");
    EXPECT_EQ(written["form"]["amount"].dump(), "1245.5");
    EXPECT_EQ(written["form"]["etimsInfo"]["operator"], parse(R"({"id":31,"name":"Peter Otieno"})"));
    EXPECT_EQ(written["infoList"][0]["taxSelectionId"], 3);

    const auto refund = fromJsonAsT<OrderDetailEntity>(seed("pos_order_return_info.json"));
    ASSERT_TRUE(refund && refund->form && refund->form->etimsInfo);
    EXPECT_FALSE(refund->orderSettlementList);
    ASSERT_EQ(refund->form->paymentBatches.size(), 1u);  // the number element is skipped
    EXPECT_EQ(refund->form->paymentBatches[0].batchNo, 1);
    EXPECT_TRUE(refund->form->paymentBatches[0].settlements.empty());
    const EtimsInfoEntity& info = *refund->form->etimsInfo;
    EXPECT_EQ(info.pavuOrderId, 70031);
    EXPECT_EQ(info.totalAmount, 306.25);
    EXPECT_EQ(info.receiptNumber, 12);
    EXPECT_FALSE(info.taxSummary);
    EXPECT_EQ(info.originalSaleId.json(), 60512);
    EXPECT_EQ(refund->infoList->at(0).returnPriceTaxIncluded, "306.25");
}

}  // namespace
}  // namespace data_module::testing
