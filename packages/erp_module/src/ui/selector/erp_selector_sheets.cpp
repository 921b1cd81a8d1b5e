/*
 * Supplies the titles, search hints and data loading for a family of bottom-sheet selectors. Each
 * loadPage looks up the API service, starts one request, awaits it and turns the answer into a
 * page, or into no value when the service is missing or the request fails. Paged sheets forward
 * the page number and size, while whole-list sheets ignore the number and wrap the full answer as
 * page 1. The currency sheet differs: it keeps the loaded rows and searches them locally.
 * chooseCustomerCurrency ties that sheet to a customer and delivers the choice safely to its
 * owner.
 */
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include "config_module/src/config.h"
#include "config_module/src/symbol_config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zq_http_kit/src/api_service.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Looked up anew for every load; the caller must handle null.
std::shared_ptr<zq_http_kit::ApiService> selectorSheetsApi() {
    return core_module::DI::tryGet<zq_http_kit::ApiService>();
}

// The answered page; a success without one is an empty page, a failure none (after the server's
// message when asked).
template <class T>
std::optional<PageEntity<T>> selectorSheetsPage(const ErpResult<PageEntity<T>>& result, bool toastFailure) {
    // No value and an empty page mean different things to the caller: the first is a failed load,
    // the second a successful one without rows.
    if (result.isLeft()) {
        if (toastFailure) core_module::showToast(QString::fromStdString(result.left().message));
        return std::nullopt;
    }
    return result.right().value_or(PageEntity<T>{});
}

// A whole list as the one page of the sheet.
template <class T>
std::optional<PageEntity<T>> selectorSheetsWholeList(const ErpResult<std::vector<T>>& result, int64_t size,
                                                     std::optional<int64_t> total = std::nullopt) {
    // Failures give no value and no message here, unlike selectorSheetsPage, which can show one.
    if (result.isLeft()) return std::nullopt;
    PageEntity<T> page;
    page.data = result.right().value_or(std::vector<T>{});
    // The number is fixed at 1 whatever page was asked for, since the list is not divided. The
    // size comes from the caller and need not equal the number of rows.
    page.current = 1;
    page.size = size;
    page.total = total;
    return page;
}

// Expects the search text already in lower case, as only the fields are lowered here. A hit
// anywhere in symbol, code or name is enough: "us" finds both "USD" and "Australian Dollar". An
// empty text matches every currency.
bool selectorSheetsCurrencyMatches(const CurrencyEntity& currency, const QString& lowered) {
    for (const std::string* field :
         {&currency.currencySymbol, &currency.currencyCode, &currency.currencyName})
        if (QString::fromStdString(*field).toLower().contains(lowered)) return true;
    return false;
}

}  // namespace

QString BrandSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().brand();
}

QCoro::Task<std::optional<PageEntity<BrandEntity>>> BrandSelectorBottomSheet::loadPage(int64_t page) {
    // The shared pointer stays in the coroutine's frame, which keeps the service alive across the
    // await.
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    // Page, size and search text are read before the await, and nothing after it touches the
    // sheet. The other loaders follow the same order; keep it when adding steps, because the sheet
    // may change while the request runs.
    auto loading = brandRecord(*api, page, pageSize(), searchText().toStdString());
    const auto result = co_await std::move(loading);
    // Shows the server's message on failure, as the category sheet does; the remaining loaders
    // fail without one.
    co_return selectorSheetsPage(result, true);
}

QString CountrySelectorBottomSheet::title() const {
    return erp_module::ErpTexts().country();
}

// The request takes only the search text, so the page number is unused. All countries come back as
// one page with a fixed size and a total of 1.
QCoro::Task<std::optional<PageEntity<CountryEntity>>> CountrySelectorBottomSheet::loadPage(int64_t) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = countryList(*api, searchText().toStdString());
    const auto result = co_await std::move(loading);
    co_return selectorSheetsWholeList(result, kCountrySelectorListSize, 1);
}

// Decides which currency ids accompany the rate request. With company currency 1, a customer in
// currency 1 gives neither side, a customer in currency 2 gives local 1 and foreign 2, and a
// customer without a currency gives local 1 alone.
CustomerCurrencyRateSides customerCurrencyRateSides(const std::optional<CurrencyEntity>& customerCurrency,
                                                    int64_t companyCurrencyId) {
    if (customerCurrency && customerCurrency->id == companyCurrencyId) return {};
    return {.localId = companyCurrencyId,
            .foreignId = customerCurrency ? std::optional<int64_t>(customerCurrency->id) : std::nullopt};
}

// Requires a customer first, since the currency sides depend on it; without one the user sees a
// hint and no sheet opens. onChosen runs at most when a currency was picked and the owner still
// exists, so a null owner never gets a call.
void chooseCustomerCurrency(QObject* owner, const std::optional<CustomerEntity>& customer,
                            std::optional<CurrencyEntity> current,
                            std::function<void(CurrencyEntity)> onChosen) {
    if (!customer) {
        core_module::showToast(erp_module::ErpTexts().please_select_a_customer());
        return;
    }
    const auto sides =
        customerCurrencyRateSides(customer->currencyDTO, config_module::Config::symbol().currencyId);
    // Applies to whichever widget of the application has the focus, and happens before the sheet
    // appears.
    if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
    // The owner can be destroyed while the sheet is open, so the callbacks hold a guarded pointer
    // and not a raw one.
    QPointer<QObject> guard(owner);
    auto sheet = std::make_shared<CurrencySelectorBottomSheet>(
        CurrencySelectorBottomSheet::Params{.initialValue = std::move(current),
                                            .onSelected =
                                                [guard, onChosen](std::optional<CurrencyEntity> currency) {
                                                    if (!guard || !currency) return;
                                                    // Defers the callback to the next turn of the event
                                                    // loop, so it runs after the sheet's own selection
                                                    // handler has returned. Passing the owner as context
                                                    // drops the call if the owner dies in between. The
                                                    // currency is copied because the handler's argument
                                                    // is gone by then.
                                                    QTimer::singleShot(0, guard,
                                                                       [guard, onChosen, chosen = *currency] {
                                                                           if (guard) onChosen(chosen);
                                                                       });
                                                }},
        sides.localId, sides.foreignId);
    sheet->show();
}

// Either id may be absent; both are kept for the life of the sheet and sent with every load.
CurrencySelectorBottomSheet::CurrencySelectorBottomSheet(Params params,
                                                         std::optional<int64_t> localCurrencyId,
                                                         std::optional<int64_t> foreignCurrencyId)
    : PavuAbsSelectorBottomSheet(std::move(params)),
      localCurrencyId_(localCurrencyId),
      foreignCurrencyId_(foreignCurrencyId) {}

QString CurrencySelectorBottomSheet::title() const {
    return erp_module::ErpTexts().currency();
}

std::optional<QString> CurrencySelectorBottomSheet::searchHint() const {
    return erp_module::ErpTexts().search();
}

QCoro::Task<std::optional<PageEntity<CurrencyEntity>>> CurrencySelectorBottomSheet::loadPage(int64_t) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading =
        exchangeRateRecordElement(*api, searchText().toStdString(), foreignCurrencyId_, localCurrencyId_);
    const auto result = co_await std::move(loading);
    // The failure has to be ruled out before the rows are counted from the right side.
    if (result.isLeft()) co_return std::nullopt;
    const std::vector<CurrencyEntity> currencies = result.right().value_or(std::vector<CurrencyEntity>{});
    // The size is one more than the number of rows, so the page is never full: three currencies
    // give a size of 4, and an empty answer a size of 1.
    co_return selectorSheetsWholeList(result, int64_t(currencies.size()) + 1);
}

// Keeps the unfiltered rows as the source for onSearch. Each arrival replaces the previous set and
// does not add to it, which suits a list that comes as a single page.
void CurrencySelectorBottomSheet::rowsArrived(int64_t, const std::vector<Row>& rows) {
    allCurrencies_ = rows;
}

// Filters the kept rows without a request. It starts from allCurrencies_ each time and not from
// the visible rows, so shortening the text brings rows back and clearing it restores the whole
// list.
void CurrencySelectorBottomSheet::onSearch(QString text) {
    const QString lowered = text.toLower();
    std::vector<Row> kept;
    for (const Row& currency : allCurrencies_)
        if (selectorSheetsCurrencyMatches(*currency, lowered)) kept.push_back(currency);
    // Works on a copy of the state, so fields not set here keep their values. Pages and keys must
    // stay the same length: one page of matches, one key. With no next page the filtered list
    // stands as complete, even when nothing matched.
    ListState state = listState();
    state.isLoading = false;
    state.pages = std::vector<std::vector<Row>>{kept};
    state.keys = {1};
    state.hasNextPage = false;
    setListState(state);
}

// A marked row differs in text colour and in the tick at its end. The stretch on the text keeps
// the tick at the right edge, and long names wrap to two lines at most. The divider is part of the
// item, so each row brings its own.
QWidget* CurrencySelectorBottomSheet::buildItem(const CurrencyEntity& currency, bool marked) {
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    const auto& colors = core_module::R::color();
    auto* item = new QWidget;
    auto* column = core_module::columnLayout(item, {}, 0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 12, 0, 12);
    auto* text = new core_module::TextView(
        QString::fromStdString(currency.currencyCode + "-" + currency.currencyName),
        core_module::R::style().bodyMedium.withColor(marked ? theme.theme : colors.text2));
    text->setMaxLines(2);
    row->addWidget(text, 1);
    if (marked)
        row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_checkbox_checked.svg"), {18, 18},
                                                   theme.theme));
    column->addLayout(row);
    column->addWidget(erpDivider());
    return item;
}

// The scope value is stored as given and not interpreted here; leaving it out leaves the request
// field unset.
CustomerSelectorBottomSheet::CustomerSelectorBottomSheet(Params params,
                                                         std::optional<int64_t> isIgnoreCustomerScope)
    : PavuAbsSelectorBottomSheet(std::move(params)), isIgnoreCustomerScope_(isIgnoreCustomerScope) {}

QString CustomerSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().customers_t();
}

std::optional<QString> CustomerSelectorBottomSheet::searchHint() const {
    return erp_module::ErpTexts().hint_customers_search();
}

QCoro::Task<std::optional<PageEntity<CustomerEntity>>> CustomerSelectorBottomSheet::loadPage(int64_t page) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    // The request object is a local of the coroutine, so it lives until the answer has arrived.
    CustomerListVo vo;
    vo.page = page;
    vo.size = pageSize();
    vo.appQuery = searchText().toStdString();
    vo.isIgnoreCustomerScope = isIgnoreCustomerScope_;
    auto loading = customerAppRecord(*api, vo);
    const auto result = co_await std::move(loading);
    co_return selectorSheetsPage(result, false);
}

QString EmployeeSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().sale_person();
}

std::optional<QString> EmployeeSelectorBottomSheet::searchHint() const {
    return erp_module::ErpTexts().name_or_phone();
}

QCoro::Task<std::optional<PageEntity<EmployeeEntity>>> EmployeeSelectorBottomSheet::loadPage(int64_t page) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    // The search text goes into query here, whereas the customer request carries it in appQuery.
    PersonElectListVoEntity vo;
    vo.page = page;
    vo.size = pageSize();
    vo.query = searchText().toStdString();
    auto loading = salesmanPersonElect(*api, vo);
    const auto result = co_await std::move(loading);
    co_return selectorSheetsPage(result, false);
}

QString EtimsPaymentSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().etims_payment_type();
}

// Neither page number nor search text is used: the request takes no arguments beyond the service,
// so typing cannot narrow this list on the server.
QCoro::Task<std::optional<PageEntity<EtimsPaymentEntity>>> EtimsPaymentSelectorBottomSheet::loadPage(
    int64_t) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = etimsSalesPaymentTypes(*api);
    const auto result = co_await std::move(loading);
    co_return selectorSheetsWholeList(result, kSelectorWholeListSize);
}

QString ExpElectSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().expense_type();
}

QCoro::Task<std::optional<PageEntity<ExpElectEntity>>> ExpElectSelectorBottomSheet::loadPage(int64_t page) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = expElect(*api, page, pageSize(), searchText().toStdString());
    const auto result = co_await std::move(loading);
    co_return selectorSheetsPage(result, false);
}

// The optional currency id is fixed at construction, so every page and every search of one sheet
// uses the same one.
FundAccountSelectorBottomSheet::FundAccountSelectorBottomSheet(Params params,
                                                               std::optional<int64_t> currencyId)
    : PavuAbsSelectorBottomSheet(std::move(params)), currencyId_(currencyId) {}

QString FundAccountSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().fund_account();
}

std::optional<QString> FundAccountSelectorBottomSheet::searchHint() const {
    return erp_module::ErpTexts().name_t();
}

QCoro::Task<std::optional<PageEntity<BottomSheetSelectorEntity>>> FundAccountSelectorBottomSheet::loadPage(
    int64_t page) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = accountElect(*api, page, pageSize(), searchText().toStdString(), currencyId_);
    const auto result = co_await std::move(loading);
    co_return selectorSheetsPage(result, false);
}

QString GoodsCategoryFilterBottomSheet::title() const {
    return erp_module::ErpTexts().category();
}

QCoro::Task<std::optional<PageEntity<BaseCategoryEntity>>> GoodsCategoryFilterBottomSheet::loadPage(
    int64_t page) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = categoryRecord(*api, page, pageSize(), searchText().toStdString());
    const auto result = co_await std::move(loading);
    // A failed load shows the server's message before giving no value.
    co_return selectorSheetsPage(result, true);
}

QString PaybackPeriodSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().payment_terms();
}

// Loads the whole list whatever page is asked for, and the search text is not sent.
QCoro::Task<std::optional<PageEntity<PaybackPeriodEntity>>> PaybackPeriodSelectorBottomSheet::loadPage(
    int64_t) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = paybackPeriodList(*api);
    const auto result = co_await std::move(loading);
    co_return selectorSheetsWholeList(result, kSelectorWholeListSize);
}

QString PriceGradeSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().price_level();
}

// Follows the whole-list pattern as well, so a request for a later page would fetch the same rows
// again.
QCoro::Task<std::optional<PageEntity<PriceGradeEntity>>> PriceGradeSelectorBottomSheet::loadPage(int64_t) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = priceGradeListAll(*api);
    const auto result = co_await std::move(loading);
    co_return selectorSheetsWholeList(result, kSelectorWholeListSize);
}

StoreSelectorBottomSheet::StoreSelectorBottomSheet(Params params)
    : PavuAbsSelectorBottomSheet(std::move(params)) {
    // Set during construction, before any page can be requested, so that all pages of a sheet are
    // cut to the same size; changing it midway would shift the page boundaries.
    pageSize_ = 30;
}

QString StoreSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().store_t();
}

QCoro::Task<std::optional<PageEntity<BottomSheetSelectorEntity>>> StoreSelectorBottomSheet::loadPage(
    int64_t page) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = retailStoreElect(*api, page, pageSize(), searchText().toStdString());
    const auto result = co_await std::move(loading);
    co_return selectorSheetsPage(result, false);
}

QString SupplierSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().vendor();
}

std::optional<QString> SupplierSelectorBottomSheet::searchHint() const {
    return erp_module::ErpTexts().hint_vendor();
}

QCoro::Task<std::optional<PageEntity<SupplierRecordEntity>>> SupplierSelectorBottomSheet::loadPage(
    int64_t page) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    // Filled anew on each call, so no search text or page number lingers from an earlier request.
    SupplierListVO vo;
    vo.page = page;
    vo.size = pageSize();
    vo.query = searchText().toStdString();
    auto loading = supplierElect(*api, vo);
    const auto result = co_await std::move(loading);
    co_return selectorSheetsPage(result, false);
}

QString UserElectSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().creator();
}

QCoro::Task<std::optional<PageEntity<UserElectEntity>>> UserElectSelectorBottomSheet::loadPage(int64_t page) {
    const auto api = selectorSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = userElect(*api, page, pageSize(), searchText().toStdString());
    const auto result = co_await std::move(loading);
    // A failure gives no value without a message, while a success lacking a body becomes an empty
    // page.
    co_return selectorSheetsPage(result, false);
}

}  // namespace erp_module
