/*
 * Opens the selector sheets against a development server and checks what they show and which
 * requests they send. A table describes each sheet once, and two tests walk it: one with working
 * endpoints, one with a failure injected for the row's path. The remaining sheet tests cover
 * search by request, search within a loaded list and multiple selection. They share the fixture's
 * window, server and current view, so the table tests close each sheet before opening the next.
 * The last test needs no sheet and checks how a customer's currency becomes the two sides of a
 * rate filter.
 */
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "erp_module/test/erp_served_screen_fixture.h"

#include "core_module/src/ui/input/pavu_search_bar.h"
#include "data_module/generated/json/json_convert.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "erp_module/src/ui/bottom_sheet_footer.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/interceptor.h"

#include <QLabel>
#include <QLineEdit>

#include <nlohmann/json.hpp>

namespace erp_module::test {
namespace {

using nlohmann::json;
using pavu_test::spinUntil;

// The selector sheets over tools/devserver and its seed, the application's ApiService in DI.
class ErpSelectorCatalogueTest : public ErpServedScreenTest {
protected:
    template <class Sheet>
    std::shared_ptr<Sheet> openSheetOf(std::shared_ptr<Sheet> sheet) {
        sheet->show();
        openSheet();
        return sheet;
    }
    // Returns copies, so a list fetched earlier does not grow with later requests and has to be
    // fetched again.
    std::vector<devserver::RecordedRequest> requestsTo(const std::string& path) const {
        std::vector<devserver::RecordedRequest> found;
        for (const auto& request : server.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }
    // An empty result means that no toast is showing, which the failure test relies on. The toast
    // can be a label itself or a widget that contains one.
    static QString toastText() {
        QWidget* toast = core_module::detail::currentToast();
        if (!toast) return {};
        if (auto* label = qobject_cast<QLabel*>(toast)) return label->text();
        auto* label = toast->findChild<QLabel*>();
        return label ? label->text() : QString();
    }

    // The sheets receive a pointer to this table, so their search pause ends only when a test
    // advances the timers.
    ManualDebounce debounce;
};

// One row of the catalogue: how the sheet opens and what it shows and asks.
struct CatalogueRow {
    const char* name;
    // The sheets have different types, so the maker returns shared_ptr<void>. It still keeps the
    // sheet alive and destroys it as its real type.
    std::function<std::shared_ptr<void>(core_module::DebounceTable*)> make;
    QString title;
    std::optional<QString> placeholder;  // none: no search bar
    std::string method;
    std::string path;
    std::optional<std::string> body;  // none: no body
    // True for a sheet that loads everything with one request; the test then also refreshes it and
    // expects the same request again.
    bool wholeList;
    // True if a failed request shows the server's message as a toast.
    bool toasts;
};

template <class Sheet, class... Extra>
std::function<std::shared_ptr<void>(core_module::DebounceTable*)> catalogueMaker(Extra... extra) {
    // The extra arguments are captured by value, because the makers sit in a static table and run
    // long after catalogueMaker has returned.
    return [=](core_module::DebounceTable* debounce) -> std::shared_ptr<void> {
        typename Sheet::Params params;
        // The debounce is passed in on each call and not stored, since every test has a table of
        // its own while the rows are shared.
        params.debounce = debounce;
        auto sheet = std::make_shared<Sheet>(params, extra...);
        // The maker already shows the sheet, so the tests only have to wait for it with openSheet.
        sheet->show();
        return sheet;
    };
}

const std::vector<CatalogueRow>& catalogueRows() {
    // Built once and used by both table tests. An empty placeholder, as for country, still means a
    // search bar, while nullopt means there is none. The currency row with ids passes the local id
    // first: 404 and 840 become localCurrencyId 404 and foreignCurrencyId 840. Without ids both
    // keys are sent as null, whereas the customer row sends its scope key only when a value was
    // given.
    static const std::vector<CatalogueRow> rows = {
        {"brand", catalogueMaker<BrandSelectorBottomSheet>(), "Brand", "Please enter", "POST",
         "/api/base/brand/record", R"({"page":1,"size":20,"query":"","state":true})", false, true},
        {"country", catalogueMaker<CountrySelectorBottomSheet>(), "Country", "", "POST",
         "/api/base/country/listCountry", R"({"query":""})", true, false},
        {"currency", catalogueMaker<CurrencySelectorBottomSheet>(), "Currency", "Search", "POST",
         "/api/base/exchangeRate/recordElement",
         R"({"page":1,"query":"","size":1000,"foreignCurrencyId":null,"localCurrencyId":null})", true, false},
        {"currency with ids",
         catalogueMaker<CurrencySelectorBottomSheet>(std::optional<int64_t>(404),
                                                     std::optional<int64_t>(840)),
         "Currency", "Search", "POST", "/api/base/exchangeRate/recordElement",
         R"({"page":1,"query":"","size":1000,"foreignCurrencyId":840,"localCurrencyId":404})", true, false},
        {"customer", catalogueMaker<CustomerSelectorBottomSheet>(), "Customers", "Name/Phone/Contact/Notes",
         "POST", "/api/base/customer/app/record", R"({"page":1,"size":20,"appQuery":""})", false, false},
        {"customer ignoring the scope",
         catalogueMaker<CustomerSelectorBottomSheet>(std::optional<int64_t>(1)), "Customers",
         "Name/Phone/Contact/Notes", "POST", "/api/base/customer/app/record",
         R"({"page":1,"size":20,"appQuery":"","isIgnoreCustomerScope":1})", false, false},
        {"salesperson", catalogueMaker<EmployeeSelectorBottomSheet>(), "Salesperson", "Name/Phone", "POST",
         "/api/user/salesman/personElect", R"({"page":1,"size":20,"query":""})", false, false},
        {"eTIMS payment type", catalogueMaker<EtimsPaymentSelectorBottomSheet>(), "eTIMS Payment Type",
         std::nullopt, "GET", "/api/base/digitax/sales/enum/payment-type", std::nullopt, true, false},
        {"expense type", catalogueMaker<ExpElectSelectorBottomSheet>(), "Expense Type", std::nullopt, "POST",
         "/api/base/expensesType/expElect", R"({"page":1,"size":20,"query":"","ids":null})", false, false},
        {"fund account", catalogueMaker<FundAccountSelectorBottomSheet>(std::optional<int64_t>(404)),
         "Fund Account", "Name", "POST", "/api/base/account/accountElect",
         R"({"page":1,"size":20,"query":"","currencyId":404})", false, false},
        {"goods category", catalogueMaker<GoodsCategoryFilterBottomSheet>(), "Category", "Please enter",
         "POST", "/api/base/category/record", R"({"page":1,"size":20,"query":"","state":true})", false, true},
        {"payment terms", catalogueMaker<PaybackPeriodSelectorBottomSheet>(), "Payment Terms", std::nullopt,
         "POST", "/api/base/paybackPeriod/list", R"({"id":null})", true, false},
        {"price level", catalogueMaker<PriceGradeSelectorBottomSheet>(), "Price Level", std::nullopt, "POST",
         "/api/base/priceGrade/listAll", R"({})", true, false},
        {"store", catalogueMaker<StoreSelectorBottomSheet>(), "Store", "Please enter", "POST",
         "/api/user/posRetailStore/retailStoreElect", R"({"page":1,"size":30,"query":""})", false, false},
        {"vendor", catalogueMaker<SupplierSelectorBottomSheet>(), "Vendor", "Vendor ID / Name", "POST",
         "/api/base/supplier/supplierElect", R"({"page":1,"size":20,"query":"","id":null})", false, false},
        {"creator", catalogueMaker<UserElectSelectorBottomSheet>(), "Creator", "Please enter", "POST",
         "/api/user/user/userElect", R"({"page":1,"size":20,"query":""})", false, false},
    };
    return rows;
}

TEST_F(ErpSelectorCatalogueTest, EachSheetShowsItsTitleAndSearchAndAsksItsEndpointExactly) {
    for (const CatalogueRow& row : catalogueRows()) {
        SCOPED_TRACE(row.name);
        // The request count below has to start from zero for each row.
        server.clearRequests();
        // Holding the pointer keeps the sheet object alive until its view has been closed at the
        // end of the round.
        const auto sheet = row.make(&debounce.table);
        ASSERT_NE(openSheet(), nullptr);
        ASSERT_TRUE(settled());
        EXPECT_EQ(view->title(), row.title);
        EXPECT_EQ(view->searchBar() != nullptr, row.placeholder.has_value());
        // Tests both sides again, so a missing bar is reported by the check above and not
        // dereferenced here.
        if (view->searchBar() && row.placeholder) {
            EXPECT_EQ(view->searchBar()->textBox()->placeholderText(), *row.placeholder);
        }
        EXPECT_FALSE(view->listState().items().empty());
        // the end reached: a paged sheet may ask for more, a whole list never does
        ASSERT_TRUE(
            scrollUntil([&] { return !view->listState().hasNextPage && !view->listState().isLoading; }));
        // A surplus request would still be on its way here; draining lets it arrive before the
        // requests are counted.
        pavu_test::drainUntilQuiet();
        auto asked = requestsTo(row.path);
        // One request is expected of paged sheets too, so the seeded records fit on the first
        // page. The assertion also guards the access to asked[0].
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].method, row.method);
        if (row.body) {
            // Both bodies are parsed first, so the order of the keys does not matter, only their
            // names and values.
            EXPECT_EQ(json::parse(asked[0].body), json::parse(*row.body));
        } else {
            EXPECT_TRUE(asked[0].body.empty());
        }
        if (row.wholeList) {
            // A refresh has to send the same body again, and scrolling afterwards must not add a
            // third request.
            view->list()->refresh();
            ASSERT_TRUE(
                spinUntil([&] { return requestsTo(row.path).size() == 2 && !view->listState().isLoading; }));
            ASSERT_TRUE(scrollUntil([&] { return !view->listState().hasNextPage; }));
            pavu_test::drainUntilQuiet();
            asked = requestsTo(row.path);
            EXPECT_EQ(asked.size(), 2u);
            if (row.body) {
                EXPECT_EQ(json::parse(asked[1].body), json::parse(*row.body));
            }
        }
        // The sheet must be gone before the next round, because openSheet and view work on
        // whichever sheet is open.
        core_module::RouteHost::pop(view);
        ASSERT_TRUE(closed());
    }
}

TEST_F(ErpSelectorCatalogueTest, AFailedRequestShowsAnEmptyListAndOnlyBrandAndCategoryToastTheMessage) {
    for (const CatalogueRow& row : catalogueRows()) {
        SCOPED_TRACE(row.name);
        // A toast left from the row before would be read as this row's message. Deleting a null
        // pointer does nothing, so no check is needed.
        delete core_module::detail::currentToast();
        // Drops the previous row's fault, so that only the current path fails.
        server.clearFaults();
        // The failure lies in the body, whose code and message report an error and whose info is
        // null.
        server.addFault(
            {.path = row.path, .body = R"({"code":"500300","message":"List is resting","info":null})"});
        const auto sheet = row.make(&debounce.table);
        ASSERT_NE(openSheet(), nullptr);
        ASSERT_TRUE(settled());
        pavu_test::drainUntilQuiet();
        // The failure looks like an empty list: the status is noItemsFound and the list keeps no
        // error.
        EXPECT_EQ(view->list()->status(), core_module::PagingStatus::noItemsFound);
        EXPECT_FALSE(view->listState().error.has_value());
        EXPECT_EQ(toastText(), row.toasts ? QStringLiteral("List is resting") : QString());
        core_module::RouteHost::pop(view);
        ASSERT_TRUE(closed());
    }
    // The last row's fault is still set after the loop.
    server.clearFaults();
}

TEST_F(ErpSelectorCatalogueTest, TypedTextReachesTheRequestAfterThePause) {
    CustomerSelectorBottomSheet::Params params;
    params.debounce = &debounce.table;
    openSheetOf(std::make_shared<CustomerSelectorBottomSheet>(params));
    ASSERT_TRUE(settled());
    QTest::keyClicks(view->searchBar()->textBox(), QStringLiteral(" jab "));
    // Ends the search pause by hand; until then only the request from opening the sheet has been
    // sent.
    debounce.timers.advance(500);
    ASSERT_TRUE(spinUntil([&] { return requestsTo("/api/base/customer/app/record").size() == 2; }));
    // Index 1 is the search request. It starts at page 1 again and carries "jab" without the typed
    // blanks.
    EXPECT_EQ(json::parse(requestsTo("/api/base/customer/app/record")[1].body),
              json::parse(R"({"page":1,"size":20,"appQuery":"jab"})"));
}

TEST_F(ErpSelectorCatalogueTest, TheCurrencySearchFiltersTheLoadedListWithoutARequest) {
    CurrencySelectorBottomSheet::Params params;
    params.debounce = &debounce.table;
    params.multiSelect = true;
    params.initialValues = std::vector<CurrencyEntity>{CurrencyEntity{
        .id = 404, .currencySymbol = "KSh", .currencyCode = "KES", .currencyName = "Kenyan Shilling"}};
    openSheetOf(std::make_shared<CurrencySelectorBottomSheet>(params));
    ASSERT_TRUE(settled());
    ASSERT_EQ(view->listState().items().size(), 3u);
    EXPECT_TRUE(markedTexts().empty());  // the caller's KES is not the loaded object
    // The loaded order is KES, USD, EUR, so this marks USD.
    tapRow(rowTexts()[1]);
    ASSERT_EQ(markedTexts().size(), 1u);

    struct Case {
        QString typed;
        std::vector<std::string> codes;
    };
    // The cases match the code, the symbol and the name in turn, without regard to case. The empty
    // text comes last because it brings back all three rows, which the check of the marked row
    // after the loop needs.
    for (const Case& c : {Case{QStringLiteral("usd"), {"USD"}}, Case{QStringLiteral("€"), {"EUR"}},
                          Case{QStringLiteral("SHILL"), {"KES"}}, Case{QString(), {"KES", "USD", "EUR"}}}) {
        SCOPED_TRACE(c.typed.toStdString());
        view->searchBar()->textBox()->setText(c.typed);
        // The pause applies here as well, although the filter works on the loaded list and sends
        // nothing.
        debounce.timers.advance(500);
        // The list hands out its records without their type, so each one is cast back to read its
        // code.
        std::vector<std::string> codes;
        for (const auto& record : view->listState().items())
            codes.push_back(std::static_pointer_cast<const CurrencyEntity>(record)->currencyCode);
        EXPECT_EQ(codes, c.codes);
        EXPECT_FALSE(view->listState().hasNextPage);
    }
    // Filtering hid the marked row for a while and must not have dropped or copied its record.
    EXPECT_EQ(markedTexts().size(), 1u);  // the tapped currency is still the same object
    // The single request is the one that loaded the list when the sheet opened.
    EXPECT_EQ(requestsTo("/api/base/exchangeRate/recordElement").size(), 1u);
}

TEST_F(ErpSelectorCatalogueTest, AMultiSelectCustomerSheetWithTwoRecordsMarked) {
    CustomerSelectorBottomSheet::Params params;
    params.debounce = &debounce.table;
    params.multiSelect = true;
    CustomerEntity baraka;
    // Only the id is set. Customers are matched by id, unlike the currencies above, so the loaded
    // record is marked and supplies the name shown.
    baraka.id = 30418;
    params.initialValues = std::vector<CustomerEntity>{baraka};
    std::vector<int64_t> confirmed;
    // The callback copies the ids into a local vector that has to outlive the sheet. A customer
    // without an id would be recorded as 0.
    params.onMultiSelected = [&](std::vector<CustomerEntity> list) {
        for (const auto& customer : list) confirmed.push_back(customer.id.value_or(0));
    };
    openSheetOf(std::make_shared<CustomerSelectorBottomSheet>(params));
    ASSERT_TRUE(settled());
    EXPECT_EQ(markedTexts(), std::vector<QString>{QStringLiteral("Baraka Hardware Ltd")});
    tapRow(QStringLiteral("Mvua Agro Supplies"));
    EXPECT_EQ(markedTexts(), (std::vector<QString>{QStringLiteral("Baraka Hardware Ltd"),
                                                   QStringLiteral("Mvua Agro Supplies")}));
    pavu_test::drainUntilQuiet();
    // Removes widgets waiting for deletion, so they do not show up in the picture.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const auto picture = pavu_test::binaryDir() / "erp_customer_selector_sheet.png";
    // Checks only that the picture could be written to the build directory; its content is not
    // compared.
    EXPECT_TRUE(window.grab().save(QString::fromStdString(picture.string())));
    // The cast is unchecked and relies on this sheet having a BottomSheetFooter as its footer.
    erpClick(static_cast<BottomSheetFooter*>(view->footer())->confirmButton());
    ASSERT_TRUE(closed());
    // The customer marked from the start comes first, followed by the tapped one.
    EXPECT_EQ(confirmed, (std::vector<int64_t>{30418, 30420}));
}

TEST(CustomerCurrencyRateSides, AForeignCustomerPairsItsCurrencyWithTheCompanysOneInTheCompanysListsAll) {
    const int64_t company = 1;
    // Only the id is filled in, since the expected sides are made of ids alone.
    const auto currency = [](int64_t id) {
        CurrencyEntity entity;
        entity.id = id;
        return std::optional<CurrencyEntity>(entity);
    };
    struct Case {
        const char* what;
        std::optional<CurrencyEntity> customer;
        std::optional<int64_t> localId;
        std::optional<int64_t> foreignId;
    };
    // With company currency 1, a customer in currency 7 gives local 1 and foreign 7. A customer in
    // currency 1 leaves both sides empty, so nothing narrows the list. Without a customer currency
    // the local side is still 1 and only the foreign side stays open.
    const Case cases[] = {
        {"foreign", currency(7), company, 7},
        {"the company's", currency(company), std::nullopt, std::nullopt},
        {"none", std::nullopt, company, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sides = customerCurrencyRateSides(c.customer, company);
        EXPECT_EQ(sides.localId, c.localId);
        EXPECT_EQ(sides.foreignId, c.foreignId);
    }
}

}  // namespace
}  // namespace erp_module::test
