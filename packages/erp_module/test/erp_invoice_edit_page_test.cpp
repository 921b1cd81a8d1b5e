// The invoice editor's page under the offscreen platform, driven through its bloc and its fields.

#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/abs_file_picker.h"
#include "erp_module/src/invoice/bloc/invoice_edit_bloc.h"
#include "erp_module/src/invoice/screen/invoice_edit_page.h"
#include "erp_module/src/invoice/widget/invoice_edit_form_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/test/erp_invoice_edit_fixture.h"
#include "tests/support/test_paths.h"

namespace erp_module::test {
namespace {

using Json = nlohmann::ordered_json;

// Each test calls openPage with its own params, then checks the page through its visible texts,
// its form fields and the bloc's state. Server answers and company data that a test wants to
// change must be set before openPage, which returns only after waiting for the load.
class InvoiceEditPageTest : public InvoiceDetailTest {
protected:
    void SetUp() override {
        InvoiceDetailTest::SetUp();
        // openPage copies this size onto the page, so it has to be set before the first page is
        // made.
        window.resize(480, 1400);
    }
    void TearDown() override {
        // The page is a Qt child of window. Deleting it here takes it off its parent's child list,
        // so window won't delete it a second time, and it goes before the base fixture is torn
        // down.
        delete page;
        page = nullptr;
        InvoiceDetailTest::TearDown();
    }
    // Can be called repeatedly within a test: the previous page is deleted first, and deleting
    // null on the first call does nothing. A failed ASSERT leaves only this helper, not the
    // calling test.
    void openPage(InvoiceEditParams params) {
        delete page;
        page = new InvoiceEditPage(std::move(params), nullptr, &window);
        page->resize(window.size());
        page->show();
        // Success alone isn't enough: handlers may still be running, so the wait also needs their
        // count to be zero.
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            return *page->bloc().runningHandlers() == 0 &&
                   page->bloc().state().pageStatus == core_module::DataLoadingStatus::success;
        }));
        pavu_test::drainPostedEvents();
        // Drops the requests made while loading, so later requestsTo checks see only what the test
        // itself caused.
        server.clearRequests();
    }
    QStringList texts() const {
        QStringList shown;
        // isVisibleTo(page) ignores whether the page's own ancestors are shown; it tells only
        // whether something between the text and the page hides it.
        for (auto* text : page->findChildren<core_module::TextView*>())
            if (text->isVisibleTo(page)) shown << text->text();
        return shown;
    }
    // False both for a hidden field and for a label that has no field at all, so a misspelt label
    // would also satisfy an EXPECT_FALSE.
    bool shows(const QString& label) const {
        auto* field = page->formSection()->field(label);
        return field && field->isVisibleTo(page);
    }

    InvoiceEditPage* page = nullptr;
};

TEST_F(InvoiceEditPageTest, TheTitleAndWhichFieldsMayChange) {
    struct Case {
        const char* name;
        // A factory rather than a value, so the prepared invoice is built afresh when its case
        // runs.
        std::function<InvoiceEditParams()> params;
        const char* title;
        bool customer;
        bool currency;
    };
    // The second and third cases differ only in the first line's relation to the order: with it
    // customer and currency are locked, without it both may change. The edited invoice locks the
    // customer alone.
    const Case cases[] = {
        {"an edited invoice", [] { return InvoiceEditIdParams{7240}; }, "Edit Invoice", false, true},
        {"prepared with lines from the order",
         [] { return InvoiceEditFromOrderParams{invoiceEditPrepared(true, true)}; }, "Create Invoice", false,
         false},
        {"prepared without them", [] { return InvoiceEditFromOrderParams{invoiceEditPrepared(false, true)}; },
         "Create Invoice", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openPage(c.params());
        EXPECT_TRUE(texts().contains(QString::fromLatin1(c.title)));
        const auto* form = page->formSection();
        EXPECT_EQ(form->isTappable("Customer"), c.customer);
        EXPECT_EQ(form->isTappable("Currency"), c.currency);
        EXPECT_FALSE(form->isTappable("Due Date"));
        EXPECT_TRUE(shows("eTIMS Payment Type"));  // the seed's eTIMS is on
    }
    // The page still open is the last case's, so these values come from the prepared invoice
    // without a source line.
    EXPECT_EQ(page->formSection()->valueOf("Customer"), "Baraka Traders");
    EXPECT_EQ(page->formSection()->valueOf("Currency"), "USD");
    EXPECT_EQ(page->formSection()->valueOf("Invoice No."),
              QString::fromStdString(server.nextDocumentNumber("sale_order_invoice").value()));
}

TEST_F(InvoiceEditPageTest, ASingleCurrencyCompanyAndEtimsOffHideTheirFields) {
    data_module::CompanyEntity company;
    company.multiCurrency = 0;
    companies->company = company;
    answering("/base/digitax/business/integration/getStatus", Json(0));
    openPage(InvoiceEditIdParams{7240});
    EXPECT_FALSE(shows("Currency"));
    EXPECT_FALSE(shows("eTIMS Payment Type"));
    // A field that stays visible shows that the two checks above don't pass merely because the
    // form is empty.
    EXPECT_TRUE(shows("Payment Terms"));
    // no converted total and no exchange-rate row
    for (const auto& row : page->bloc().state().staticList) {
        EXPECT_FALSE(std::holds_alternative<SalesOrdersExchangeRate>(row));
        EXPECT_FALSE(std::holds_alternative<SalesOrdersStaticTotalCopy>(row));
    }
}

TEST_F(InvoiceEditPageTest, TheCurrencyChoiceAsksAboutPricesOnlyForAnotherCurrency) {
    openPage(InvoiceEditFromOrderParams{invoiceEditPrepared(false, true)});
    page->currencyChosen(*page->bloc().state().currency);  // the same: nothing
    // Lets anything the choice may have posted run first; otherwise a late dialog would be missed.
    pavu_test::drainPostedEvents();
    EXPECT_TRUE(openDialogs().empty());

    struct Case {
        const char* button;
        bool keepPrice;
        const char* firstPrice;
    };
    // GBP's latest rate 160.5: kept prices stay 25, refreshed ones come from the seller price 25
    for (const Case c : {Case{"confirm", true, "25"}, Case{"cancel", false, "0.15576324"}}) {
        SCOPED_TRACE(c.button);
        // Reopened for each button, so the second case starts again from USD and a price of 25
        // instead of the first case's result.
        openPage(InvoiceEditFromOrderParams{invoiceEditPrepared(false, true)});
        page->currencyChosen(CurrencyEntity{.id = 826, .currencySymbol = "£", .currencyCode = "GBP"});
        auto* dialog = waitDialog();
        ASSERT_NE(dialog, nullptr);
        clickIn(dialog, c.button);
        // The new currency and idle handlers are both awaited, because the price is read from the
        // state right afterwards.
        ASSERT_TRUE(pavu_test::spinUntil([&] {
            return page->bloc().state().currency && page->bloc().state().currency->currencyCode == "GBP" &&
                   *page->bloc().runningHandlers() == 0;
        }));
        EXPECT_EQ(requestsTo("/base/exchangeRate/getLastNewExchangeRate").at(0).query.at("currencyId"),
                  "826");
        EXPECT_EQ(page->bloc().state().skuList.at(0).price.price, c.firstPrice);
    }
}

TEST_F(InvoiceEditPageTest, SavingWhileAFileUploadsIsRefused) {
    openPage(InvoiceEditIdParams{7240});
    // a picked photo that has no address yet
    const auto& files = page->bloc().filePickerController();
    // The file goes straight into the image picker's list, with nullopt where its address would
    // be, so no real upload has to be held open.
    files->pickersOf(core_module::PavuFileType::image)
        .at(0)
        ->files.push_back(
            core_module::PavuFile{files->nextId(), QStringLiteral("/tmp/invoice-scan.png"), std::nullopt});
    // Removes earlier toast text, so the message checked next can only come from save.
    clearToast();
    page->save();
    EXPECT_EQ(transferStockToastText(), QStringLiteral("The files is being uploaded, please wait"));
    // Gives posted work a chance to run before checking that neither the invoice check nor the
    // save was requested.
    pavu_test::drainPostedEvents();
    EXPECT_TRUE(requestsTo(kInvoiceCheckPath).empty());
    EXPECT_TRUE(requestsTo("/business/fnSaleOrderInvoice/save").empty());
}

TEST_F(InvoiceEditPageTest, APreparedForeignInvoiceShowsItsTotals) {
    openPage(InvoiceEditFromOrderParams{invoiceEditPrepared(true, true)});
    const auto cards = page->itemsSection()->cards();
    EXPECT_EQ(cards.size(), 2u);
    const auto rows = page->itemsSection()->rows();
    EXPECT_FALSE(rows.empty());
    // the cards' texts show once the section is laid out, a turn after the cards are made
    QStringList shown;
    // The lambda refills shown on each try, so a failure prints the texts last seen.
    EXPECT_TRUE(pavu_test::spinUntil([&] {
        shown = texts();
        return shown.contains(QStringLiteral("Maize Flour 2kg")) &&
               shown.contains(QStringLiteral("Tax Exclusive"));
    })) << shown.join(QLatin1Char('|')).toStdString();
    // laid out before the picture: every card and field as tall as it asks to be
    const auto laidOut = [&] {
        // Asks for the cards anew on each try instead of reusing the earlier list, and one card
        // shorter than its size hint keeps the wait going.
        for (auto* card : page->itemsSection()->cards())
            if (card->height() < card->sizeHint().height()) return false;
        auto* customer = page->formSection()->field(QStringLiteral("Customer"));
        return customer->height() >= customer->sizeHint().height();
    };
    EXPECT_TRUE(pavu_test::spinUntil(laidOut));
    window.grab().save(
        QString::fromStdString((pavu_test::binaryDir() / "invoice_edit_from_order.png").string()));
}

}  // namespace
}  // namespace erp_module::test
