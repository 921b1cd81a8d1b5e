/*
 * Prepares the ground shared by the bloc, page and view tests of the invoice detail: routes to
 * leave and return to, a counter of list refreshes, and a company with a known currency. The
 * currency settings and the company source are global, so TearDown takes back what SetUp put there
 * before the base fixture goes.
 */
#pragma once

// The sales detail fixture with an invoice's detail on top (over the invoice list), a listener of
// InvoiceListRefreshEvent, the company in KES (currency 404) of several currencies, and the message
// dialogs now open.

#include "config_module/src/config.h"
#include "data_module/src/entity/company_entity.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/ui/pavu_message_dialog.h"
#include "erp_module/test/erp_document_fixture.h"
#include "erp_module/test/erp_sales_detail_fixture.h"

namespace erp_module::test {

inline constexpr int64_t kInvoiceApprovedForeign = 7214;  // USD, eTIMS completed
inline constexpr int64_t kInvoicePending = 7201;          // KES, not pushed
inline constexpr int64_t kInvoiceVoidedSeed = 7204;
inline constexpr const char* kInvoiceInfoPath = "/business/fnSaleOrderInvoice/info";
inline constexpr const char* kInvoiceCheckPath = "/business/customerCreditLimit/check";
inline constexpr const char* kInvoiceExaminePath = "/business/fnSaleOrderInvoice/examine";

class InvoiceDetailTest : public SalesDetailTest {
protected:
    // The base comes first because it provides the navigator. The list is pushed under the detail,
    // so a test can tell that the page was left by finding the list's route on top.
    void SetUp() override {
        SalesDetailTest::SetUp();
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kInvoiceListRouteName)));
        (void)navigator->push(invoiceDetailRoute(kInvoiceApprovedForeign));
        // Counts deliveries, not firings. The hub delivers later, so a test waits for the number
        // it expects.
        listRefreshes = core_module::EventHub::on<InvoiceListRefreshEvent>().listen(
            [this](const InvoiceListRefreshEvent&) { ++listRefreshed; });
        config_module::Config::setSymbol(config_module::SymbolConfig::from({.currencyCode = "KES",
                                                                            .currencyId = 404,
                                                                            .currencySymbol = "KSh",
                                                                            .dateTimeFormat = "dd/MM/yyyy",
                                                                            .decimalDigits = 2}));
        data_module::CompanyEntity company;
        company.multiCurrency = 1;
        // The test keeps the same object it registers, so it can change the company afterwards and
        // the code under test sees the new one.
        companies->company = company;
        core_module::DI::registerSingleton<CurrentCompanySource>(companies);
    }
    void TearDown() override {
        core_module::DI::unregister<CurrentCompanySource>();
        config_module::Config::setSymbol({});
        listRefreshes.cancel();
        // messageDialogs() returns its own vector, so popping routes doesn't disturb the loop.
        for (auto* route : messageDialogs()) route->pop();
        SalesDetailTest::TearDown();
    }

    std::vector<core_module::DialogRoute*> messageDialogs() const {
        // Closed dialogs may still wait for their deferred deletion. Running it first keeps them
        // out of the search, and isPopped() drops those that are closing.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::vector<core_module::DialogRoute*> open;
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped() && qobject_cast<PavuMessageDialog*>(route->content()))
                open.push_back(route);
        return open;
    }
    // The texts of the one message dialog that opens.
    QStringList waitMessage() const {
        std::vector<core_module::DialogRoute*> open;
        // The assignment inside the condition keeps the dialogs found by the last turn. A timeout
        // gives an empty list, so callers check for that before reading a text.
        if (!pavu_test::spinUntil([&] { return !(open = messageDialogs()).empty(); })) return {};
        return qobject_cast<PavuMessageDialog*>(open.back()->content())->texts();
    }

    core_module::StreamSubscription listRefreshes;
    int listRefreshed = 0;
    std::shared_ptr<FixedCompanySource> companies = std::make_shared<FixedCompanySource>();
};

}  // namespace erp_module::test
