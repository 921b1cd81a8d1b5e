/*
 * Loads and draws the option sheets of the goods editor: eTIMS code lists, sales taxes, tax types
 * and units of measure. A loadPage call takes the shared API service, awaits one or two requests
 * with the current search text, and passes the answer through goodsOptionSheetsValue, which turns
 * a refused request into a toast and no page. The short eTIMS lists arrive whole and are searched
 * and cut into pages here, while classifications, tax types and units are paged by the server. The
 * sales tax sheet joins two sources, plain tax types and tax groups, into one list of selections.
 * Sheets with a row of their own build it on goodsOptionRow.
 */
#include "erp_module/src/ui/selector/goods_option_selector_sheets.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/http/erp_goods_option_api.h"
#include "zq_http_kit/src/api_service.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace erp_module {

namespace {

// May be null, so every loader tests the pointer and ends with no page before it makes a request.
// The loaders keep this shared pointer in a local for the whole coroutine, since the request
// functions are given the service by reference and the coroutine suspends while they run.
std::shared_ptr<zq_http_kit::ApiService> goodsOptionSheetsApi() {
    return core_module::DI::tryGet<zq_http_kit::ApiService>();
}

// The answered value, or none after the server's message.
template <class T>
std::optional<T> goodsOptionSheetsValue(const ErpResult<T>& result) {
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        return std::nullopt;
    }
    // A success that carries no value becomes a default-made T, so callers see nullopt for a
    // failed request only, never for an empty answer.
    return result.right().value_or(T{});
}

// Accepts only text that is a positive decimal number from its first to its last character: "12"
// gives 12, while "", "12a", " 12", "0", "-3" and a number too large for int64_t all give none.
std::optional<int64_t> goodsOptionSheetsPositiveId(const std::string& text) {
    int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

// The description holds countryNameCn, so a search finds a country by either of its two names.
GoodsEtimsOptionData goodsOptionOf(const EtimsCountryEntity& country) {
    return {country.id, country.countryCode, country.countryNameEn, country.countryNameCn};
}
// These codes have no id of their own. With 0 for all of them, the equality of two options rests
// on the code alone.
GoodsEtimsOptionData goodsOptionOf(const EtimsCodeEntity& code) {
    return {0, code.code, code.codeName, code.codeDescription};
}
GoodsEtimsOptionData goodsOptionOf(const EtimsItemClassificationEntity& item) {
    return {item.id, item.itemClsCd, item.itemClsNm, item.itemClsNmDescription};
}

// Overload resolution on goodsOptionOf picks the conversion for the entity type, so a new list
// kind needs its own overload above. A failed result stays nullopt and an empty answer becomes an
// empty list; callers rely on that difference.
template <class Entity>
std::optional<std::vector<GoodsEtimsOptionData>> goodsOptionsOf(
    const ErpResult<std::vector<Entity>>& result) {
    const auto entities = goodsOptionSheetsValue(result);
    if (!entities) return std::nullopt;
    std::vector<GoodsEtimsOptionData> options;
    for (const Entity& entity : *entities) options.push_back(goodsOptionOf(entity));
    return options;
}

// The second argument must already be lower case, as only the option's own texts are lowered here.
// The code is not searched, just the name and the description.
bool goodsOptionMatches(const GoodsEtimsOptionData& option, const QString& lowered) {
    return QString::fromStdString(option.name).toLower().contains(lowered) ||
           QString::fromStdString(option.description).toLower().contains(lowered);
}

// A row of the sheet's own in the standard row's frame and marks.
QWidget* goodsOptionRow(bool marked, QBoxLayout*& content) {
    // Created without a parent, so it belongs to whoever receives it. The layout handed back
    // through the reference has no margins set yet; each caller sets its own.
    auto* row = new QWidget;
    PavuSelectorSheetView::styleRow(row, marked);
    auto* layout = new QHBoxLayout(row);
    layout->setSpacing(8);
    content = layout;
    return row;
}

}  // namespace

// Filters first and pages afterwards, so total and pages count the matches and not the whole list.
// Pages start at 1. With a page size of 20 and 45 matches, page 3 covers 40 up to 45, pages is (45
// + 19) / 20 = 3, and page 4 would start at 60 and stays empty. Blank search text keeps every
// option.
PageEntity<GoodsEtimsOptionData> goodsEtimsLocalPage(const std::vector<GoodsEtimsOptionData>& options,
                                                     const QString& searchText, int64_t page) {
    const QString lowered = searchText.trimmed().toLower();
    std::vector<GoodsEtimsOptionData> kept;
    for (const auto& option : options)
        if (lowered.isEmpty() || goodsOptionMatches(option, lowered)) kept.push_back(option);
    const int64_t count = int64_t(kept.size());
    const int64_t from = kGoodsOptionSheetPageSize * (page - 1);
    const int64_t to = std::min<int64_t>(kGoodsOptionSheetPageSize * page, count);
    PageEntity<GoodsEtimsOptionData> out;
    out.total = count;
    out.size = kGoodsOptionSheetPageSize;
    out.current = page;
    out.pages = (count + kGoodsOptionSheetPageSize - 1) / kGoodsOptionSheetPageSize;
    // The list is made present before any row is added, so a page past the end, or a search
    // without matches, answers an empty list and not a missing one.
    out.data.emplace();
    // The test on both bounds keeps the iterators inside the list: page 0 gives a negative start,
    // and a late page a start beyond the count.
    if (from >= 0 && from < count) out.data->assign(kept.begin() + from, kept.begin() + to);
    return out;
}

// Wraps each plain tax type as a single-rate selection, so it can stand in one list with the tax
// groups. The type's id serves as both the selection id and the id of its only component, and its
// rate as both the aggregate and the component rate: id "7" becomes selection 7 with one component
// 7. A type whose id text is not a positive number is left out.
std::vector<SaleTaxSelection> saleTaxSelectionsOf(const std::vector<TaxTypeEntity>& taxTypes) {
    std::vector<SaleTaxSelection> selections;
    for (const TaxTypeEntity& taxType : taxTypes) {
        const auto id = goodsOptionSheetsPositiveId(taxType.id);
        if (!id) continue;
        SaleTaxComponent component;
        component.taxItemId = *id;
        component.taxName = taxType.taxName;
        component.rate = taxType.taxRate;
        selections.emplace_back(SaleTaxSelection::Params{.contractVersion = 1,
                                                         .selectionType = SaleTaxSelectionType::singleRate,
                                                         .selectionId = *id,
                                                         .selectionName = taxType.taxName,
                                                         .aggregateRate = taxType.taxRate,
                                                         .components = {component},
                                                         .enabledForSelection = true});
    }
    return selections;
}

// The selector type decides the title, the source of the rows and how a row is drawn.
GoodsEtimsSelectorBottomSheet::GoodsEtimsSelectorBottomSheet(Params params,
                                                             GoodsEtimsSelectorType selectorType)
    : PavuAbsSelectorBottomSheet(std::move(params)), selectorType_(selectorType) {}

QString GoodsEtimsSelectorBottomSheet::title() const {
    switch (selectorType_) {
        case GoodsEtimsSelectorType::packagingUnit:
            return erp_module::ErpTexts().packaging_unit();
        case GoodsEtimsSelectorType::quantityUnit:
            return erp_module::ErpTexts().quantity_unit();
        case GoodsEtimsSelectorType::originCountry:
            return erp_module::ErpTexts().origin_country();
        case GoodsEtimsSelectorType::itemClassificationCode:
            return erp_module::ErpTexts().item_classification_code();
    }
    return {};
}

// Fetches the complete list for the three types that have one. It must not be used for
// classifications: those reach the throw at the end, and as this is a coroutine the exception
// surfaces where the task is awaited. None means no service or a failed request.
QCoro::Task<std::optional<std::vector<GoodsEtimsOptionData>>> GoodsEtimsSelectorBottomSheet::wholeList()
    const {
    const auto api = goodsOptionSheetsApi();
    if (!api) co_return std::nullopt;
    switch (selectorType_) {
        case GoodsEtimsSelectorType::packagingUnit: {
            auto loading = etimsPackagingUnitList(*api);
            const auto result = co_await std::move(loading);
            co_return goodsOptionsOf(result);
        }
        case GoodsEtimsSelectorType::quantityUnit: {
            auto loading = etimsQuantityUnitList(*api);
            const auto result = co_await std::move(loading);
            co_return goodsOptionsOf(result);
        }
        case GoodsEtimsSelectorType::originCountry: {
            auto loading = etimsCountryList(*api);
            const auto result = co_await std::move(loading);
            co_return goodsOptionsOf(result);
        }
        case GoodsEtimsSelectorType::itemClassificationCode:
            break;
    }
    throw std::logic_error("Classification uses paging API.");
}

// Takes one of two paths. The three short lists are fetched whole and cut by goodsEtimsLocalPage;
// classifications are searched and paged by the server.
QCoro::Task<std::optional<PageEntity<GoodsEtimsOptionData>>> GoodsEtimsSelectorBottomSheet::loadPage(
    int64_t page) {
    if (selectorType_ != GoodsEtimsSelectorType::itemClassificationCode) {
        // fetched again for every page and search: the lists are short and change on the server
        auto listing = wholeList();
        const auto options = co_await std::move(listing);
        if (!options) co_return std::nullopt;
        // The search text is read after the list has arrived, so the page is cut by the text as it
        // stands at that moment.
        co_return goodsEtimsLocalPage(*options, searchText(), page);
    }
    const auto api = goodsOptionSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = etimsItemClassificationPage(*api, page, searchText().toStdString());
    const auto result = co_await std::move(loading);
    const auto served = goodsOptionSheetsValue(result);
    if (!served) co_return std::nullopt;
    PageEntity<GoodsEtimsOptionData> out;
    // The server's paging figures are kept as they came; only the rows are converted, one for one
    // and in order.
    out.total = served->total;
    out.size = served->size;
    out.current = served->current;
    out.pages = served->pages;
    out.data.emplace();
    for (const auto& item : served->dataOrEmpty()) out.data->push_back(goodsOptionOf(item));
    co_return out;
}

QString GoodsEtimsSelectorBottomSheet::itemText(const GoodsEtimsOptionData& option) const {
    return QString::fromStdString(option.name);
}

QWidget* GoodsEtimsSelectorBottomSheet::buildItem(const GoodsEtimsOptionData& option, bool marked) {
    // Only classifications have a two-line row here, code above name. The other types return null
    // and are described by itemText alone.
    if (selectorType_ != GoodsEtimsSelectorType::itemClassificationCode) return nullptr;
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    QBoxLayout* layout = nullptr;
    QWidget* row = goodsOptionRow(marked, layout);
    layout->setContentsMargins(16, 16, 16, 16);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* code = new core_module::TextView(QString::fromStdString(option.code),
                                           core_module::R::style().bodyMedium.bold().withColor(
                                               marked ? theme.theme : core_module::R::color().text1));
    auto* name =
        new core_module::TextView(QString::fromStdString(option.name),
                                  core_module::R::style().bodySmall.withColor(core_module::R::color().text2));
    name->setMaxLines(2);
    lines->addWidget(code);
    lines->addWidget(name);
    // The stretch of 1 gives the texts all the spare width, which keeps the check mark at the
    // right edge.
    layout->addLayout(lines, 1);
    if (marked) layout->addWidget(PavuSelectorSheetView::checkMark());
    return row;
}

QString GoodsSaleTaxSelectionBottomSheet::title() const {
    return erp_module::ErpTexts().sales_tax();
}

// Puts the tax types of the requested page first and, on page 1, the tax groups after them. The
// requests run one after the other, and if either fails the whole page is none, even when the tax
// types had already arrived.
QCoro::Task<std::optional<PageEntity<SaleTaxSelection>>> GoodsSaleTaxSelectionBottomSheet::loadPage(
    int64_t page) {
    const auto api = goodsOptionSheetsApi();
    if (!api) co_return std::nullopt;
    // Copied once before the first wait, so both requests search for the same text even if the
    // field changes in between.
    const std::string query = searchText().toStdString();
    auto loading = taxTypeDropdownPage(*api, page, query);
    const auto result = co_await std::move(loading);
    const auto taxTypes = goodsOptionSheetsValue(result);
    if (!taxTypes) co_return std::nullopt;
    std::vector<SaleTaxSelection> selections = saleTaxSelectionsOf(taxTypes->dataOrEmpty());
    // The groups come in one answer without a page number. Asking on page 1 only keeps them from
    // being repeated on each later page.
    if (page == 1) {
        auto grouping = taxGroupAvailableSelections(*api, query);
        const auto groupResult = co_await std::move(grouping);
        const auto groups = goodsOptionSheetsValue(groupResult);
        if (!groups) co_return std::nullopt;
        selections.insert(selections.end(), groups->begin(), groups->end());
    }
    PageEntity<SaleTaxSelection> out;
    out.total = int64_t(selections.size());
    out.size = kGoodsOptionSheetPageSize;
    out.current = page;
    out.data = std::move(selections);
    co_return out;
}

QString GoodsSaleTaxSelectionBottomSheet::itemText(const SaleTaxSelection& selection) const {
    return QString::fromStdString(selection.label());
}

// Draws only tax groups, with a tax group caption after the name that tells them from single
// rates; a single rate returns null. Both kinds take their text from itemText.
QWidget* GoodsSaleTaxSelectionBottomSheet::buildItem(const SaleTaxSelection& selection, bool marked) {
    if (selection.selectionType() != SaleTaxSelectionType::taxGroup) return nullptr;
    const auto& theme = *core_module::R::colorThemeExtension().colors;
    QBoxLayout* layout = nullptr;
    QWidget* row = goodsOptionRow(marked, layout);
    layout->setContentsMargins(16, 12, 16, 12);
    auto* text = new core_module::TextView(
        itemText(selection),
        core_module::R::style().bodyMedium.withColor(marked ? theme.theme : core_module::R::color().text1));
    text->setMaxLines(2);
    layout->addWidget(text, 1);
    layout->addWidget(new core_module::TextView(
        erp_module::ErpTexts().tax_group(),
        core_module::R::style().bodySmall.withColor(core_module::R::color().text3)));
    if (marked) layout->addWidget(PavuSelectorSheetView::checkMark());
    return row;
}

QString GoodsTaxTypeSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().tax_rate();
}

// The served page is handed on unchanged, with the server's own paging figures.
QCoro::Task<std::optional<PageEntity<TaxTypeEntity>>> GoodsTaxTypeSelectorBottomSheet::loadPage(
    int64_t page) {
    const auto api = goodsOptionSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = taxTypeDropdownPage(*api, page, searchText().toStdString());
    const auto result = co_await std::move(loading);
    co_return goodsOptionSheetsValue(result);
}

QString GoodsTaxTypeSelectorBottomSheet::itemText(const TaxTypeEntity& taxType) const {
    return QString::fromStdString(taxType.label());
}

// The ids of units that must not be offered; an empty set excludes nothing.
GoodsUnitSelectorBottomSheet::GoodsUnitSelectorBottomSheet(Params params, std::set<int64_t> excludedUnitIds)
    : PavuAbsSelectorBottomSheet(std::move(params)), excludedUnitIds_(std::move(excludedUnitIds)) {}

QString GoodsUnitSelectorBottomSheet::title() const {
    return erp_module::ErpTexts().unit_of_measure();
}

// Excluded units are not removed here, so the page still holds all that the server sent; offered()
// judges them one by one.
QCoro::Task<std::optional<PageEntity<GoodsUnitData>>> GoodsUnitSelectorBottomSheet::loadPage(int64_t page) {
    const auto api = goodsOptionSheetsApi();
    if (!api) co_return std::nullopt;
    auto loading = unitRecord(*api, page, kGoodsOptionSheetPageSize, searchText().toStdString());
    const auto result = co_await std::move(loading);
    co_return goodsOptionSheetsValue(result);
}

bool GoodsUnitSelectorBottomSheet::offered(const GoodsUnitData& unit) const {
    return !excludedUnitIds_.contains(unit.goodUnitId);
}

QString GoodsUnitSelectorBottomSheet::itemText(const GoodsUnitData& unit) const {
    return QString::fromStdString(unit.name);
}

}  // namespace erp_module
