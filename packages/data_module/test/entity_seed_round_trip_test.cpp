/*
 * Runs stored server answers through the records that read them and checks that writing and
 * reading again loses nothing. Two helpers do the round trip, one for an answer that is a single
 * record and one for a list, and a table pairs each file with its helper and with the part of the
 * answer that holds the data. The comparison goes through the dumped text, not just the value in
 * memory. Two further tests check values in detail, because a field misread the same way both
 * times would pass a round trip.
 */
#include "entity_test_support.h"

#include "data_module/src/entity/receipt_info_entity.h"
#include "data_module/src/entity/refund_result_entity.h"
#include "data_module/src/entity/reserved_stock_entity.h"
#include "data_module/src/entity/sale_statistics_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/entity/shift_handover_dto.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace data_module::testing {
namespace {

// Read as the response converter reads it, written, then read back from the written text (as a
// table stores it): the same record, and the same text again.
template <class E>
void expectRecordRoundTrip(const Json& answer) {
    SCOPED_TRACE(std::string(E::kName));
    const auto record = fromJsonAsT<E>(answer);
    // A fatal assertion leaves this helper only, so the loop that called it goes on with the next
    // file.
    ASSERT_TRUE(record);
    const Json written = record->toJson();
    const E again = E::fromJson(Json::parse(written.dump()));
    EXPECT_EQ(again, *record);
    // The second output is compared with the first and not with the answer, since writing
    // normalises values and adds keys the server left out.
    EXPECT_EQ(again.toJson(), written);
}

template <class E>
void expectListRoundTrip(const Json& answer) {
    SCOPED_TRACE("List<" + std::string(E::kName) + ">");
    const auto records = fromJsonAsT<List<E>>(answer);
    ASSERT_TRUE(records);
    // The count is checked before the elements, so a list that lost records cannot pass on the
    // ones that remain.
    ASSERT_EQ(records->size(), answer.size());
    for (std::size_t i = 0; i < records->size(); ++i) {
        const Json written = (*records)[i].toJson();
        // Every record is read back on its own, and the index is printed on failure to show which
        // element of the answer is at fault.
        EXPECT_EQ(E::fromJson(Json::parse(written.dump())), (*records)[i]) << i;
    }
}

class SeedRoundTripTest : public JsonTest {};

TEST_F(SeedRoundTripTest, EveryServerAnswerReadsAndWritesBackTheSame) {
    struct Case {
        const char* file;
        // Each helper instance has the same signature, so a plain function pointer is enough to
        // hide the record type from the table.
        void (*check)(const Json&);
        const char* part;  // the part of the answer that holds the records: "" for all of it
    };
    const Case cases[] = {
        {"pos_handover_current.json", expectRecordRoundTrip<ShiftHandoverDto>, ""},
        {"pos_handover_record.json", expectRecordRoundTrip<ShiftHandoverRecordPageDto>, ""},
        {"pos_handover_sale_order_record.json", expectRecordRoundTrip<ShiftHandoverOrderRecordPageDto>, ""},
        {"pos_handover_sale_order_stat.json", expectRecordRoundTrip<ShiftHandoverPaymentStatDto>, ""},
        {"serial_page_by_store_and_goods.json", expectListRoundTrip<SerialEntity>, "data"},
        {"list_serial_by_store_and_goods_id.json", expectListRoundTrip<SerialGoodsEntity>, ""},
        {"pos_inv_serial_stock_v2.json", expectRecordRoundTrip<OfflineSerialEntity>, ""},
        {"sales_stat.json", expectRecordRoundTrip<SaleStatisticsEntity>, ""},
        {"sales_stat_by_period.json", expectListRoundTrip<SalesPeriodEntity>, ""},
        {"sales_stat_by_customer.json", expectListRoundTrip<SalesCustomerEntity>, ""},
        {"sales_stat_by_product.json", expectListRoundTrip<SalesProductEntity>, "data"},
        {"inv_reserved_record.json", expectListRoundTrip<ReservedStockEntity>, "data"},
        {"pos_order_return_save.json", expectRecordRoundTrip<RefundResultEntity>, ""},
        {"transfer_order_statistics.json", expectRecordRoundTrip<ReceiptOrderStatisticsEntity>, ""},
        {"transfers_order_record_app.json", expectListRoundTrip<ReceiptOrderEntity>, "data"},
        {"transfers_order_info.json", expectRecordRoundTrip<ReceiptInfoEntity>, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Json answer = seed(c.file);
        // An empty part begins with the terminating zero, which is false, so the whole answer is
        // passed on. Otherwise at throws when the key is absent, which fails the test instead of
        // checking nothing.
        c.check(*c.part ? answer.at(c.part) : answer);
    }
    // The check stands after the loop and covers all the files at once, so a log line left by one
    // of the conversions fails the test even if the records were equal.
    EXPECT_TRUE(lines().empty()) << allLines();
}

TEST_F(SeedRoundTripTest, TheGoodsReceiptDocumentKeepsWeightsAndPrices) {
    const auto document = fromJsonAsT<ReceiptInfoEntity>(seed("transfers_order_info.json"));
    ASSERT_TRUE(document && document->info && document->form && document->shippingAddress);
    ASSERT_EQ(document->info->size(), 2u);
    EXPECT_EQ(document->form->status(), ReceiptStatus::inTransit);
    EXPECT_EQ(document->shippingAddress->licensePlate, "KDA 123B");

    const auto& rice = (*document->info)[0];
    EXPECT_EQ(rice.requestedQuantity().toJson(), "2.5");
    // Goods counted by weight start with the full requested quantity, 2.5 here, fraction included.
    // The phone below is serial goods and starts at 0 with the same argument.
    EXPECT_EQ(rice.startingReceivedQuantity(true).toJson(), "2.5");
    EXPECT_EQ(rice.goodsName(), "Basmati Rice");
    EXPECT_EQ(rice.unitName(), "kg");
    EXPECT_EQ(rice.unitConversion(), 25);
    EXPECT_EQ(rice.specificationText(), "1kg");
    const Json price = rice.toJson()["goodsData"]["priceData"][0];
    // The dumps have no quotes, so the prices are written as numbers with their decimals intact.
    EXPECT_EQ(price["cost"].dump(), "12.5");
    EXPECT_EQ(price["buyPrice"].dump(), "12.5");
    EXPECT_EQ(price["sellPrice"].dump(), "14.99");

    const auto& phone = (*document->info)[1];
    EXPECT_TRUE(phone.isSerialGoods());
    EXPECT_EQ(phone.startingReceivedQuantity(true).toJson(), "0");
    // The serials must keep the order of the answer, as list equality compares them position by
    // position.
    EXPECT_EQ(phone.outSerial, (List<std::string>{"356938035643809", "356938035643817"}));
    EXPECT_EQ(phone.unitName(), "pcs");
    EXPECT_EQ(phone.specificationText(), "128GB Black");
}

TEST_F(SeedRoundTripTest, TheCurrentShiftWithAPartialCashierCanBeStored) {
    const auto shift = fromJsonAsT<ShiftHandoverDto>(seed("pos_handover_current.json"));
    ASSERT_TRUE(shift && shift->cashierData && shift->paymentList);
    EXPECT_EQ(shift->discountTotal, "37.5");
    EXPECT_EQ(shift->paymentList->size(), 3u);
    // The cashier's number is written as an empty text and the warehouseType as null, so a cashier
    // with gaps still writes all five keys. The gaps must not make the write of the whole shift
    // fail.
    EXPECT_EQ(shift->toJson()["cashierData"].dump(),
              R"({"id":88,"name":"Amina Otieno","number":"","state":1,"warehouseType":null})");
}

}  // namespace
}  // namespace data_module::testing
