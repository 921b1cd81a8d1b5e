// The sums a refund document is built from, at 9 places.
#include "data_module/src/domain/policy/refund_folding.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/vo/pos_info_vo.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace data_module {
namespace {

using core_module::QuantityElement;

// These values fill a test line's promotionType and decide whether its children still count after
// a partial refund: the discount leaves them out for an add-on line, the child tax for an add-on
// and a gift line.
constexpr int64_t kFoldNone = -1;
constexpr int64_t kFoldAddOn = 0;
constexpr int64_t kFoldBundle = 1;
constexpr int64_t kFoldGift = 2;

// Amounts stay text so that a fraction past the ninth place, such as 0.0000000004, goes in exactly
// as written.
struct FoldChild {
    const char* price;
    const char* total;
    const char* tax;
};

// Comparing quantity with refundQuantity makes a line wholly or partly refunded: 2 and 2 is whole,
// 2 and 1 is part. Neither scales the amounts, as a line priced 100 with a total of 90 adds 10 to
// the discount either way.
SkuVoItem foldingRefundLine(int64_t promotionType, const char* quantity, const char* refundQuantity,
                            const char* price, const char* total, const char* tax,
                            std::vector<FoldChild> children = {}) {
    SkuVoItem line;
    line.promotionType = promotionType;
    line.quantity = QuantityElement::from(quantity);
    line.refundQuantity = QuantityElement::from(refundQuantity);
    line.priceTaxIncluded = price;
    line.totalAmount = total;
    line.taxAmount = tax;
    for (const auto& c : children) {
        SkuVoItem child;
        // A child below a bundle gets 1 and a child below another kind of line gets 0, so a plain
        // parent's -1 is not handed down.
        child.promotionType = promotionType == kFoldBundle ? 1 : 0;
        child.priceTaxIncluded = c.price;
        child.totalAmount = c.total;
        child.taxAmount = c.tax;
        line.sub.push_back(child);
    }
    return line;
}

class RefundFoldingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clears a logger registered earlier, so the recording one set up next takes its place.
        core_module::DI::unregister<zq_logger_kit::AppLogger>();
        // The logger shares ownership of the sink with the fixture, so a test can read back
        // through sink what the folding code logged.
        core_module::DI::registerSingleton(std::make_shared<zq_logger_kit::AppLogger>(
            std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
    }
    void TearDown() override { core_module::DI::unregister<zq_logger_kit::AppLogger>(); }

    std::vector<QString> logged() const {
        std::vector<QString> lines;
        for (const auto& r : sink->records) lines.push_back(r.message);
        return lines;
    }

    // GoogleTest builds a new fixture object for each test, so the records start empty and can be
    // checked by index.
    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
};

// Price less total gives 2 + 0.5 = 2.5 and the taxes give 1.1 + 0.25 = 1.35; the cases below gain
// these amounts when the children count.
const std::vector<FoldChild> kFoldChildren = {{"10", "8", "1.1"}, {"5.5", "5", "0.25"}};

TEST_F(RefundFoldingTest, TheDiscountAddsTheChildrenOfWholeAndPromotionLines) {
    struct Case {
        const char* name;
        SkuVoItem line;
        const char* discount;
    };
    // The usual line gives 100 - 90 = 10, or 12.5 with its children. In the case with two children
    // of 0.0000000004, rounding after each addition gives 0, while rounding their sum of
    // 0.0000000008 once would give 0.000000001.
    const Case cases[] = {
        {"a plain line alone", foldingRefundLine(kFoldNone, "2", "1", "100", "90", "0"), "10"},
        {"a plain line's children count",
         foldingRefundLine(kFoldNone, "2", "1", "100", "90", "0", kFoldChildren), "12.5"},
        {"a partly refunded add-on line leaves its children out",
         foldingRefundLine(kFoldAddOn, "2", "1", "100", "90", "0", kFoldChildren), "10"},
        {"a wholly refunded add-on line takes them",
         foldingRefundLine(kFoldAddOn, "2", "2", "100", "90", "0", kFoldChildren), "12.5"},
        {"a partly refunded bundle line takes them",
         foldingRefundLine(kFoldBundle, "2", "1", "100", "90", "0", kFoldChildren), "12.5"},
        {"a partly refunded gift line takes them",
         foldingRefundLine(kFoldGift, "3", "1", "100", "90", "0", kFoldChildren), "12.5"},
        {"every addition is rounded to 9 places",
         foldingRefundLine(kFoldAddOn, "1", "1", "0", "0", "0",
                           {{"0.0000000004", "0", "0"}, {"0.0000000004", "0", "0"}}),
         "0"},
        {"the half rounds away from zero", foldingRefundLine(kFoldNone, "1", "1", "0.0000000005", "0", "0"),
         "0.000000001"},
        {"a negative difference counts", foldingRefundLine(kFoldNone, "1", "1", "9", "10.25", "0"), "-1.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result is compared as text, so its form matters too: 10 must not come back as 10.0.
        EXPECT_EQ(RefundFolding::discount({c.line}), c.discount);
    }
    EXPECT_EQ(RefundFolding::discount({}), "0");
    std::vector<SkuVoItem> all;
    for (const auto& c : cases) all.push_back(c.line);
    // One running total over the cases: 10 + 12.5 + 10 + 12.5 + 12.5 + 12.5 + 0 + 0.000000001 -
    // 1.25.
    EXPECT_EQ(RefundFolding::discount(all), "68.750000001");
}

TEST_F(RefundFoldingTest, TheDiscountLogsEachLinesSums) {
    RefundFolding::discount({foldingRefundLine(kFoldAddOn, "2", "2", "100", "90", "0", kFoldChildren),
                             foldingRefundLine(kFoldAddOn, "2", "1", "7.50", "7", "0", kFoldChildren)});
    const auto lines = logged();
    ASSERT_EQ(lines.size(), 2u);
    // The wholly refunded line logs prices, then totals, with the children added: 100 + 10 + 5.5 =
    // 115.5 and 90 + 8 + 5 = 103.
    EXPECT_EQ(lines[0], "item.totalAmount:115.5 103");
    EXPECT_EQ(lines[1], "item.totalAmount:7.50 7");  // a line's own texts as they come
    EXPECT_EQ(sink->records[0].level, "debug");
}

// Gift lines differ from the discount here: a partly refunded one still adds its children's
// discount but not their tax. The lines carry a tax of 9 so that it would show up if it were added
// by mistake.
TEST_F(RefundFoldingTest, ChildTaxSkipsPartlyRefundedAddOnAndGiftLines) {
    struct Case {
        const char* name;
        SkuVoItem line;
        const char* tax;
    };
    const Case cases[] = {
        {"partly refunded add-on", foldingRefundLine(kFoldAddOn, "2", "1", "0", "0", "9", kFoldChildren),
         "0"},
        {"partly refunded gift", foldingRefundLine(kFoldGift, "2", "1", "0", "0", "9", kFoldChildren), "0"},
        {"wholly refunded add-on", foldingRefundLine(kFoldAddOn, "2", "2", "0", "0", "9", kFoldChildren),
         "1.35"},
        {"wholly refunded gift", foldingRefundLine(kFoldGift, "1", "1", "0", "0", "9", kFoldChildren),
         "1.35"},
        {"partly refunded bundle", foldingRefundLine(kFoldBundle, "2", "1", "0", "0", "9", kFoldChildren),
         "1.35"},
        {"plain line", foldingRefundLine(kFoldNone, "2", "1", "0", "0", "9", kFoldChildren), "1.35"},
        {"no children", foldingRefundLine(kFoldBundle, "2", "2", "0", "0", "9"), "0"},
        {"rounded to 9 places",
         foldingRefundLine(kFoldBundle, "1", "1", "0", "0", "0",
                           {{"0", "0", "0.1234567894"}, {"0", "0", "0.0000000004"}}),
         "0.123456789"},
    };
    std::vector<SkuVoItem> all;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RefundFolding::childTax({c.line}), c.tax);
        all.push_back(c.line);
    }
    // Four cases give 1.35 each, so 5.4, and the rounding case adds 0.123456789.
    EXPECT_EQ(RefundFolding::childTax(all), "5.523456789");  // the lines' own tax is not in it
    EXPECT_EQ(RefundFolding::childTax({}), "0");
}

TEST_F(RefundFoldingTest, TheCouponAddsEachSoldLinesShare) {
    std::vector<OrderDetailInfoList> sold(3);
    sold[0].couponAmount = "1.5";
    sold[1].couponAmount = "0.0000000004";
    sold[2].couponAmount = "2.25";
    std::vector<std::string> asked;
    // Notes each call, so the test can tell that the share is asked for once per sold line and in
    // list order, including for the share that rounds away.
    const auto shareOf = [&asked](const OrderDetailInfoList& line) {
        asked.push_back(line.couponAmount.value_or("?"));
        return line.couponAmount.value_or("0");
    };
    EXPECT_EQ(RefundFolding::coupon(sold, shareOf), "3.75");  // the tiny share is rounded away
    EXPECT_EQ(asked, (std::vector<std::string>{"1.5", "0.0000000004", "2.25"}));
    EXPECT_EQ(RefundFolding::coupon({}, shareOf), "0");
}

TEST_F(RefundFoldingTest, LinesWithoutAQuantityAreLeftOut) {
    std::vector<PosInfoVo> lines(4);
    lines[0].goodsId = 1;
    lines[0].nums = QuantityElement::from("1");
    lines[1].goodsId = 2;  // zero
    lines[2].goodsId = 3;
    lines[2].nums = QuantityElement::from("abc");  // absent: zero
    lines[3].goodsId = 4;
    // A small quantity is still a quantity: 0.0001 keeps its line, as the test is against zero and
    // not against a whole unit.
    lines[3].nums = QuantityElement::from("0.0001");
    const auto kept = RefundFolding::countedLines(lines);
    // Stops the test on a wrong count, since the next checks index into the list; they also show
    // that the kept lines stay in their order.
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].goodsId, 1);
    EXPECT_EQ(kept[1].goodsId, 4);
    EXPECT_TRUE(RefundFolding::countedLines({}).empty());
}

}  // namespace
}  // namespace data_module
