/*
 * Builds the details of a delivery order as two cards: the goods with their totals, then the
 * delivery particulars, notes and files. The constructor lays everything out once from the loaded
 * order, which may be absent. The lines made by the add helpers are also noted in rows_ as label
 * and value, in the order they are added. A tap on a goods line's shipped quantity runs the
 * caller's handler or, without one, showShipped, which looks the batch up page by page and then
 * opens the quantity sheet.
 */
#include "erp_module/src/delivery/widget/delivery_order_details_tab.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "data_module/src/helper/algorithm_utils.h"
#include "data_module/src/helper/date_text.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/document_currency.h"
#include "erp_module/src/delivery/bloc/delivery_order_detail_bloc.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/goods_batch_entity.h"
#include "erp_module/src/pricing/tax_label.h"
#include "erp_module/src/sales_document/vo/delivery_method_text.h"
#include "erp_module/src/sales_document/widget/delivery_view.h"
#include "erp_module/src/sales_document/widget/message_view2.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/sales_document/widget/sale_detail_texts.h"
#include "erp_module/src/sales_document/widget/sale_file_view.h"
#include "erp_module/src/sales_document/widget/sale_goods_item_view.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/src/text/exchange_rate_text.h"
#include "erp_module/src/ui/erp_divider.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace erp_module {

namespace {

constexpr int kDeliveryTabValueWidth = 140;
constexpr int64_t kDeliveryTabBatchPageSize = 20;

// An empty text counts as missing, just like an absent one.
QString deliveryTabTextOr(const std::optional<std::string>& text, const QString& fallback) {
    return text && !text->empty() ? QString::fromStdString(*text) : fallback;
}

QWidget* deliveryTabCard(QWidget* content) {
    return new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16)});
}

QVBoxLayout* deliveryTabColumn(QWidget* owner) {
    auto* column = core_module::columnLayout(owner, {}, 10);
    return column;
}

// One filled part is enough. The carrier does not count, so an order that has only a carrier gets
// no address block.
bool deliveryTabAddressShown(const SaleShippingAddressEntity& address) {
    return !address.contactName.empty() || !address.contactPhone.empty() || !address.fullAddress().empty();
}

// Refused saved tax data is reported once per order, not on every rebuild of the tab.
void deliveryTabLogTaxRefusal(const DeliveryInfoEntity& data, const std::exception& failure) {
    // Static, so it lasts for the whole process and is shared by all tabs. It needs no lock
    // because it is reached only while a tab is being built, on the GUI thread.
    static std::set<int64_t> reported;
    // Orders without an id share the value 0, so only the first of them is reported.
    const int64_t id = data.form && data.form->id ? *data.form->id : 0;
    if (!reported.insert(id).second) return;
    if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->error(QStringLiteral("Delivery order %1 tax summary refused: %2")
                          .arg(id)
                          .arg(QString::fromUtf8(failure.what())));
}

// The first batch of the answered page whose number is the line's.
std::optional<BatchEntity> deliveryTabBatchIn(const PageEntity<BatchEntity>& page,
                                              const std::string& number) {
    // A batch without a number never matches, even when the number looked for is empty.
    for (const auto& batch : page.dataOrEmpty())
        if (batch.number && *batch.number == number) return batch;
    return std::nullopt;
}

}  // namespace

// The rate is quoted for magnifyNum units and is divided down to one unit: 725 for 100 units gives
// 7.25.
std::string DeliveryOrderDetailsTab::unitRateOf(const DeliveryInfoForm& form) {
    return data_module::pricingQuotient(data_module::numberText(form.exchangeRate),
                                        std::to_string(form.magnifyNum));
}

DeliveryOrderDetailsTab::DeliveryOrderDetailsTab(const std::optional<DeliveryInfoEntity>& data,
                                                 const List<CustomFieldEntity>& customerFields, Params params,
                                                 QWidget* parent)
    : QWidget(parent) {
    // Null when nothing is loaded. It points into the caller's data, which is not kept, so the tap
    // handlers made below copy what they need.
    const DeliveryInfoEntity* loaded = data ? &*data : nullptr;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 24);
    column->setSpacing(12);
    column->addWidget(productsCard(loaded, params));
    column->addWidget(detailsCard(loaded, customerFields, params));
    // Takes the spare height, so that the cards keep their own size at the top.
    column->addStretch(1);
}

QWidget* DeliveryOrderDetailsTab::productsCard(const DeliveryInfoEntity* data, const Params& params) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    // Without a loaded header a default form is used, so the lines below can read one form in both
    // cases.
    const DeliveryInfoForm form = data && data->form ? *data->form : DeliveryInfoForm{};
    auto* content = new QWidget;
    auto* column = deliveryTabColumn(content);
    column->addWidget(new core_module::TextView(s.items(), style.bodyLarge.bold()));
    // An unset shipping state counts as not shipped.
    const bool shipped = form.examine.value_or(false);
    // Guards the tap handlers: the tab may be gone by the time the lookup they start has finished.
    QPointer<DeliveryOrderDetailsTab> self(this);
    if (data && data->info)
        for (const auto& line : *data->info) {
            // The handler holds its own copy of the line. The task of showShipped is dropped on
            // purpose: a QCoro task starts at once and runs on without being awaited.
            auto onShipped = [self, line, tap = params.onShippedTap] {
                if (tap)
                    tap(line);
                else
                    (void)showShipped(line, QPointer<QWidget>(self.data()));
            };
            auto* view = new SaleGoodsItemView(line, {.goodPriceInTax = form.goodPriceInTax,
                                                      .showTax = params.showTax,
                                                      .showShipped = shipped,
                                                      .onShippedTap = onShipped});
            goods_.push_back(view);
            column->addWidget(view);
        }

    // Only 1 means that prices include tax; other values are labelled as exclusive.
    const QString mode = form.goodPriceInTax == 1 ? s.tax_inclusive() : s.tax_exclusive();
    addTotalLine(column, s.sbu_total() + QLatin1Char('(') + mode + QLatin1Char(')'),
                 saleDetailMoney(data ? data->subTotal() : 0.0));
    if (params.showTax && data) addTaxLines(column, *data);
    // An unset, zero or negative discount leaves the line out.
    if (form.discount && *form.discount > 0)
        addTotalLine(column, s.adjustment_account(), saleDetailMoney(*form.discount));
    // The arrow shows that there are cost lines to look at. The expenses line takes taps with or
    // without it.
    expensesArrow_ = data && data->cost && !data->cost->empty();
    // The last argument makes the line tappable, so the result is not null and the handler can be
    // attached without a check.
    expenses_ = addTotalLine(column, s.expenses(), saleDetailMoney(form.cost.value_or("0")), false,
                             expensesArrow_, true);
    expenses_->setOnTap([tap = params.onCostTap] {
        if (tap) tap();
    });
    const QString symbol =
        form.currencyDTO ? QString::fromStdString(form.currencyDTO->currencySymbol) : QString();
    addTotalLine(column, titleWithCurrency(s.goods_total(), documentCurrencySymbol(symbol.toStdString())),
                 saleDetailMoney(form.actual), true);
    // The converted amount needs both a company that works with several currencies and an order
    // whose symbol is not the company's.
    if (currentCompanyMultiCurrency() == 1 && symbol != config_module::Config::symbol().currencySymbol)
        addCurrencyLines(column, form);
    return deliveryTabCard(content);
}

// Adds one line per tax of the order's summary. A refused summary is logged and adds nothing, so
// the card never shows part of the taxes.
void DeliveryOrderDetailsTab::addTaxLines(QLayout* column, const DeliveryInfoEntity& data) {
    const auto summary = data.taxSummaryRows();
    if (summary.isLeft()) {
        // the other totals still hold: only the tax lines are left out
        deliveryTabLogTaxRefusal(data, summary.left());
        return;
    }
    // Gathered in the order of the summary, because the loop below pairs label i with amount i.
    std::vector<TaxTypeEntity> types;
    for (const auto& row : summary.right()) types.push_back(row.first);
    // The labels are made from the whole list at once, not tax by tax.
    const std::vector<QString> labels = taxRowLabels(types);
    // Counts by the labels, so there must not be more of them than summary rows.
    for (std::size_t i = 0; i < labels.size(); ++i)
        addTotalLine(column, labels[i], saleDetailMoney(summary.right()[i].second));
}

void DeliveryOrderDetailsTab::addCurrencyLines(QLayout* column, const DeliveryInfoForm& form) {
    const erp_module::ErpTexts s;
    const auto& company = config_module::Config::symbol();
    // The same unit rate serves the converted amount and the rate text, so the reader can check
    // one against the other.
    const std::string rate = unitRateOf(form);
    // Multiplies decimal texts, not floating point numbers, and leaves the formatting to
    // saleDetailMoney: 200 at a unit rate of 7.25 gives 1450.
    const std::string local =
        core_module::CalculatorCore(rate).multiply(data_module::numberText(form.actual)).exactText();
    // The empty label marks this as a continuation of the goods total above it; addTotalLine then
    // leaves the value at its natural width.
    addTotalLine(column, QString(),
                 QStringLiteral("≈ ") + company.currencySymbol + QLatin1Char(' ') + saleDetailMoney(local));
    column->addWidget(erpDivider());

    const auto& style = core_module::R::style();
    const QString date = data_module::displayDateEnUsOrEmpty(
        form.exchangeDate ? std::optional<QString>(QString::fromStdString(*form.exchangeDate)) : std::nullopt,
        company.dateTimeFormat);
    const QString asOn = QLatin1Char('(') + s.as_on() + QLatin1Char(' ') + date + QLatin1Char(')');
    const QString code =
        form.currencyDTO ? QString::fromStdString(form.currencyDTO->currencyCode) : QString();
    const QString unit = exchangeRateText(code, QString::fromStdString(rate), company.currencyCode);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    row->addStretch(1);
    row->addWidget(new core_module::TextView(asOn, style.bodySmall.withColor(core_module::R::color().text2)));
    row->addWidget(new core_module::TextView(unit, style.bodyMedium));
    // QLayout itself has no addLayout, and the cast is unchecked, so the column passed in has to
    // be a QVBoxLayout, as the one from deliveryTabColumn is.
    static_cast<QVBoxLayout*>(column)->addLayout(row);
    // This row is laid out by hand and not by a helper, so it has to be noted in rows_ here.
    rows_.emplace_back(QString(), asOn + QLatin1Char(' ') + unit);
}

// Gives back the tap detector of a tappable line and null for a plain one, so a caller may use the
// result only when it asked for a tappable line.
zu_devora_zar::SingleGestureDetector* DeliveryOrderDetailsTab::addTotalLine(QLayout* column,
                                                                            const QString& label,
                                                                            const QString& value, bool bold,
                                                                            bool arrow, bool tappable) {
    const auto& style = core_module::R::style();
    const auto text = bold ? style.bodyMedium.bold() : style.bodyMedium;
    auto* line = new QWidget;
    auto* row = core_module::rowLayout(line, {}, 8);
    // The leading stretch pushes the label and the amount to the right edge.
    row->addStretch(1);
    auto* labelView = new core_module::TextView(label, text);
    labelView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(labelView);
    if (arrow)
        row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(14, 14)));
    auto* valueView = new core_module::TextView(value, text);
    valueView->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The fixed width makes the labels of successive lines end at the same place. Without a label
    // there is nothing to line up.
    if (!label.isEmpty()) valueView->setFixedWidth(kDeliveryTabValueWidth);
    row->addWidget(valueView);
    // Noted before the two kinds of line part, so both are recorded exactly once.
    rows_.emplace_back(label, value);
    if (!tappable) {
        column->addWidget(line);
        return nullptr;
    }
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(line);
    // The name goes on the detector because that is the element a user of assistive technology
    // activates.
    tap->setAccessibleName(label + QLatin1Char(' ') + value);
    column->addWidget(tap);
    return tap;
}

void DeliveryOrderDetailsTab::addEntry(QLayout* column, const QString& label, const QString& value) {
    column->addWidget(new MessageView2({.label = label, .value = value}));
    rows_.emplace_back(label, value);
}

// The content can be any widget, so the caller also passes its plain text, which is what rows_
// keeps.
void DeliveryOrderDetailsTab::addBlock(QLayout* column, const QString& label, QWidget* content,
                                       const QString& text) {
    const auto& style = core_module::R::style();
    column->addWidget(
        new core_module::TextView(label, style.bodyMedium.withColor(core_module::R::color().text2)));
    column->addWidget(content);
    rows_.emplace_back(label, text);
}

QWidget* DeliveryOrderDetailsTab::detailsCard(const DeliveryInfoEntity* data,
                                              const List<CustomFieldEntity>& customerFields,
                                              const Params& params) {
    const erp_module::ErpTexts s;
    const QString none = QStringLiteral("--");
    // This pointer and the address below are null when their part of the order is absent, so they
    // are checked before use.
    const DeliveryInfoForm* form = data && data->form ? &*data->form : nullptr;
    const SaleShippingAddressEntity* address =
        data && data->shippingAddress ? &*data->shippingAddress : nullptr;
    auto* content = new QWidget;
    auto* column = deliveryTabColumn(content);
    // The salesperson, method and carrier lines and the notes are shown even without data, as
    // "--". The address, the custom fields and the files appear only when filled.
    addEntry(column, s.sale_person(),
             form && form->peopleData ? deliveryTabTextOr(form->peopleData->name, none) : none);
    addEntry(column, s.delivery_method(),
             form ? deliveryMethodText(form->deliveryMethodDesc, form->deliveryMethod) : none);
    // The carrier's name is read from the shipping address, not from the form; the save body
    // likewise puts the carrier's keys into the address.
    addEntry(column, s.carrier(), address ? deliveryTabTextOr(address->carrierName, none) : none);
    if (address && deliveryTabAddressShown(*address)) {
        delivery_ = new DeliveryView(*address, params.onCall);
        addBlock(column, s.shipping_address(), delivery_, delivery_->texts().join(QLatin1Char('\n')));
    }
    // A copy, empty when no values were saved, so the search below works without a null check.
    const auto values =
        form ? form->userField.value_or(List<CustomFieldValueEntity>{}) : List<CustomFieldValueEntity>{};
    // Goes by the field definitions, not by the saved values: they give the order and the labels,
    // and a value whose key has no definition is not shown.
    for (const auto& field : customerFields) {
        const auto found = std::find_if(values.begin(), values.end(), [&](const CustomFieldValueEntity& v) {
            return v.key == field.field;
        });
        // A field without a saved value, or with an empty one, gets no line.
        if (found == values.end() || found->value.empty()) continue;
        addEntry(column, QString::fromStdString(field.fieldName), QString::fromStdString(found->value));
    }
    const auto& style = core_module::R::style();
    const QString notes = form ? deliveryTabTextOr(form->data, none) : none;
    auto* notesView = new core_module::TextView(notes, style.bodyMedium);
    // The name lets the notes view be found among the tab's children.
    notesView->setObjectName(QStringLiteral("deliveryTabNotes"));
    addBlock(column, s.note_t(), notesView, notes);
    if (form && form->file && !form->file->empty())
        column->addWidget(new SaleFileView(*form->file, {.leadingGap = false}));
    return deliveryTabCard(content);
}

// The line and the owner are taken by value because the coroutine outlives its caller's statement;
// a reference could dangle after the first co_await.
QCoro::Task<> DeliveryOrderDetailsTab::showShipped(SaleGoodsInfoEntity line, QPointer<QWidget> owner) {
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    // Without a registered service the tap does nothing.
    if (!api) co_return;
    const std::string number = line.batch.value_or(std::string());
    std::optional<BatchEntity> found;
    {
        // Lives only in this block, so the loading ends before the sheet is opened.
        SaleDetailLoading loading;
        // the shipped batch may lie past the first page of its warehouse's batches
        for (int64_t page = 1;; ++page) {
            // Asks for 20 batches at a time, so a batch in 45th place is found in the third
            // answer.
            auto asking = getWarehouseBatchList(*api, line.goodSpecificsInfoId.slot().value_or(0),
                                                line.goodsId.value_or(0), line.warehouseId.value_or(0),
                                                kDeliveryTabBatchPageSize, page);
            auto answer = co_await std::move(asking);
            if (answer.isLeft()) {
                // Ended by hand, so that the message does not appear while the loading is still
                // shown.
                loading.done();
                core_module::showToast(QString::fromStdString(answer.left().message));
                co_return;
            }
            // An answer without a body counts as an empty page, which ends the search below.
            const auto batches = answer.right().value_or(PageEntity<BatchEntity>{});
            found = deliveryTabBatchIn(batches, number);
            // a server that does not move on to the asked page is not asked again
            if (found || !batches.hasNextPage() || batches.dataOrEmpty().empty() ||
                batches.current.value_or(page) != page)
                break;
        }
    }
    // The screen may have been closed during the requests; then no sheet is opened.
    if (!owner) co_return;
    TransferStockQtyDetailPage::Params sheet;
    // The serials come from the delivery line itself; only the batch is looked up.
    sheet.outSerial = line.serial;
    // A batch that was not found does not stop the sheet: it opens with a batch read from an empty
    // object.
    sheet.outBatch = found ? GoodsBatchEntity::fromBatch(*found) : GoodsBatchEntity::fromJson(Json::object());
    if (const auto unit = line.unitName()) sheet.unitName = QString::fromStdString(*unit);
    auto showing = TransferStockQtyDetailPage::show(std::move(sheet));
    co_await std::move(showing);
}

}  // namespace erp_module
