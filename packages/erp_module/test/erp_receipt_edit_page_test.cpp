// The payment receipt editor page and its line sheet: the amount rule, the prefill, the sheet's
// checks, and the page's rows driven through its bloc.
#include "core_module/src/manager/navigator/toast_utils.h"
#include "erp_module/src/receipt/bloc/receive_payment_edit_bloc.h"
#include "erp_module/src/receipt/screen/receive_payment_edit_page.h"
#include "erp_module/src/receipt/widget/receive_edit_add_payment_bottom_sheet.h"
#include "erp_module/test/erp_invoice_detail_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace erp_module::test::receipt_edit_page {
namespace {

TEST(ReceiptAmountRule, AcceptsASignTheCompanysDecimalsAndNineIntegerDigits) {
    struct Case {
        const char* text;
        int digits;
        bool accepted;
    };
    const Case cases[] = {
        {"", 2, true},          {"-", 2, true},           {"-12.5", 2, true},
        {"123456789", 2, true}, {"1234567890", 2, false}, {"1.234", 2, false},
        {"1.23", 2, true},      {"12", 0, true},          {"12.", 0, false},
        {"1a", 2, false},       {"1.2.3", 2, false},      {"+1", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(receiptAmountAccepted(QString::fromLatin1(c.text), c.digits), c.accepted);
    }
}

TEST(ReceiptAmountPrefill, PrintsExactlyTheCompanysDecimalsRoundedHalfAwayFromZero) {
    struct Case {
        const char* money;
        int digits;
        const char* shown;
    };
    const Case cases[] = {
        {"1.005", 2, "1.01"}, {"2253.5", 2, "2253.50"}, {"-0.125", 2, "-0.13"},
        {"7", 2, "7.00"},     {"1.5", 0, "2"},          {"abc", 2, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.money);
        EXPECT_EQ(receiptAmountPrefill(c.money, c.digits), QString::fromLatin1(c.shown));
    }
}

class ReceiptEditPageTest : public InvoiceDetailTest {
protected:
    void TearDown() override {
        delete page;
        InvoiceDetailTest::TearDown();
    }
    static QString toastText() {
        auto* label = qobject_cast<QLabel*>(core_module::detail::currentToast());
        return label ? label->text() : QString();
    }
    bool settled() const {
        return pavu_test::spinUntil(
            [&] { return *page->bloc().runningHandlers() == 0 && !page->bloc().state().loading; });
    }
    QPointer<ReceivePaymentEditPage> page;
};

TEST_F(ReceiptEditPageTest, TheSheetNamesWhatIsMissingAndReturnsAnUntouchedAmountWithAllItsDigits) {
    std::vector<ReceivePaymentVo> returned;
    BottomSheetSelectorEntity account;
    account.id = 5;
    account.name = "Cash";
    SkuRelationEntity relation;
    relation.id = 9;
    ReceiveEditAddPaymentBottomSheet empty({.onConfirm = [&](ReceivePaymentVo v) { returned.push_back(v); }});
    empty.confirm();
    EXPECT_EQ(toastText(), "Please Select Fund Account");
    EXPECT_TRUE(returned.empty());

    ReceiveEditAddPaymentBottomSheet filled(
        {.initial =
             ReceivePaymentVo{.account = account, .data = " n ", .money = "1.005", .relation = relation},
         .onConfirm = [&](ReceivePaymentVo v) { returned.push_back(v); }});
    EXPECT_EQ(filled.amountField()->text(), "1.01");
    filled.confirm();
    ASSERT_EQ(returned.size(), 1u);
    EXPECT_EQ(returned[0].money, "1.005");
    EXPECT_EQ(returned[0].data, "n");
    EXPECT_FALSE(returned[0].relation);

    filled.amountField()->clear();
    filled.confirm();
    EXPECT_EQ(toastText(), "Please enter the amount");
    EXPECT_EQ(returned.size(), 1u);
}

TEST_F(ReceiptEditPageTest, ANewReceiptShowsItsTitleAndACompanyCurrencyHasNoRateRow) {
    page = new ReceivePaymentEditPage(std::nullopt, &window);
    page->show();
    ASSERT_TRUE(settled());
    EXPECT_NE(page->findChild<QPushButton*>("+ Add Payment"), nullptr);
    auto* submit = page->findChild<QPushButton*>("Submit");
    ASSERT_NE(submit, nullptr);
    EXPECT_FALSE(submit->isHidden());
    CustomerEntity customer;
    customer.id = 30402;
    customer.name = "Baraka Traders";
    CurrencyEntity own;
    own.id = 404;
    own.currencyCode = "KES";  // no symbol
    customer.currencyDTO = own;
    page->bloc().add(ReceivePaymentEditModifyCustomer{customer});
    ASSERT_TRUE(settled());
    ASSERT_TRUE(pavu_test::spinUntil([&] { return page->bloc().state().rate.has_value(); }));
    EXPECT_TRUE(page->findChild<QLabel*>("exchangeRate")->isHidden());
    page->bloc().add(ReceivePaymentEditAddPayment{{.money = "3"}});
    ASSERT_TRUE(settled());
    EXPECT_TRUE(
        pavu_test::spinUntil([&] { return page->findChild<QPushButton*>("paymentLine1") != nullptr; }));
}

}  // namespace
}  // namespace erp_module::test::receipt_edit_page
