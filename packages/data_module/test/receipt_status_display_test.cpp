/*
 * Checks the enum helpers for receipt statuses and desk tabs against tables written out by hand.
 * The statuses are tested in both directions, from number to status and back, along with what is
 * displayed for them; the tabs from value to code text.
 */
#include "data_module/src/ui/receipt_status_display.h"
#include "data_module/src/entity/pos_desk_tab.h"

#include "core_base/generated/l10n/l10n.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoroTask>
#include <QString>

namespace data_module {
namespace {

TEST(ReceiptStatusDisplay, EachStatusHasItsLabelIconAndColours) {
    // The labels are compared in English, so that locale must be loaded before the first label()
    // call.
    QCoro::waitFor(core_module::S::load(core_module::intl::Locale("en")));
    struct Case {
        ReceiptStatus status;
        int64_t examine;
        const char* label;
        const char* icon;
        QRgb text;
        QRgb background;
    };
    // Draft and submitted look the same and differ just in their numbers, -1 and 0.
    constexpr Case cases[] = {
        {ReceiptStatus::draft, -1, "Submitted", "images/plane.svg", 0xFF338AFF, 0xFFECF5FF},
        {ReceiptStatus::submitted, 0, "Submitted", "images/plane.svg", 0xFF338AFF, 0xFFECF5FF},
        {ReceiptStatus::approved, 1, "Approved", "images/checks.svg", 0xFFEF7A11, 0xFFFEF8EC},
        {ReceiptStatus::inTransit, 2, "In Transit", "images/truck.svg", 0xFFA23C33, 0xFFFCF5F4},
        {ReceiptStatus::completed, 3, "Completed", "images/check_circle.svg", 0xFF008F1A, 0xFFEDFFF0},
        {ReceiptStatus::rejected, 4, "Rejected", "images/x_bold.svg", 0xFFD12531, 0xFFFCDFD3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.examine);
        EXPECT_EQ(receiptStatusFromExamine(c.examine), c.status);
        EXPECT_EQ(code(c.status), c.examine);
        EXPECT_EQ(label(c.status), QString(c.label));
        EXPECT_EQ(icon(c.status), c.icon);
        EXPECT_EQ(textColor(c.status).rgba(), c.text);
        EXPECT_EQ(backgroundColor(c.status).rgba(), c.background);
    }
    // The nearest numbers outside -1 to 4, and no number at all: none of them gives a status.
    for (std::optional<int64_t> examine :
         {std::optional<int64_t>(-2), std::optional<int64_t>(5), std::optional<int64_t>()}) {
        // 99 merely marks the empty case in a failure message.
        SCOPED_TRACE(examine.value_or(99));
        EXPECT_EQ(receiptStatusFromExamine(examine), std::nullopt);
    }
}

TEST(POSDeskTabCodes, CodesFollowThePositionAndMarkSalesAndRefunds) {
    struct Case {
        POSDeskTab tab;
        const char* code;
    };
    constexpr Case cases[] = {
        {POSDeskTab::cashier, "-1"}, {POSDeskTab::dashboard, "0"}, {POSDeskTab::orders, "1"},
        {POSDeskTab::refund, "2"},   {POSDeskTab::member, "3"},    {POSDeskTab::setting, "4"},
        {POSDeskTab::store, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(code(c.tab), c.code);
    }
    // the header's "status" of a sale and of a refund
    static_assert(code(POSDeskTab::orders) == "1");
    // Being static, these two also require code() to work at compile time.
    static_assert(code(POSDeskTab::refund) == "2");
}

}  // namespace
}  // namespace data_module
