/*
 * Builds a scrollable sheet with up to two sections, shipped above received, out of optional
 * serial lists and batches. The paramsOf overloads gather those values either from route arguments
 * or from a transfer line, and show() passes them to the navigator inside a factory that creates
 * the sheet. The constructor asks qtyDetailSection for each side and adds only what it gets back,
 * since a side with neither serials nor a usable batch yields null. A section stacks a serials
 * card and a batch card, in that order, each wrapped by qtyDetailCard.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_route.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// An absent text and a present but empty one count the same, so a caller may dereference the
// optional once this returns true.
bool qtyDetailFilled(const std::optional<std::string>& text) {
    return text && !text->empty();
}

// Tries batch, then number, then falls back to "--". The placeholder is needed because a batch
// with only a date is not blank and still gets a card.
QString qtyDetailBatchNumber(const GoodsBatchEntity& batch) {
    if (qtyDetailFilled(batch.batch)) return QString::fromStdString(*batch.batch);
    if (qtyDetailFilled(batch.number)) return QString::fromStdString(*batch.number);
    return QStringLiteral("--");
}

core_module::PavuCard* qtyDetailCard(QWidget* child) {
    return new core_module::PavuCard(
        child, {.padding = QMargins(12, 12, 12, 12), .color = core_module::R::color().formGray});
}

// The heading counts the serials, and the grid below lists them in two columns. The unit name
// follows the count without a space: three serials with the unit "pcs" read "3pcs", and an empty
// unit leaves the bare number.
QWidget* qtyDetailSerials(const std::vector<std::string>& serials, const QString& unitName) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("transferQtySerials"));
    auto* column = core_module::columnLayout(body, {}, 8);
    auto* head = new QHBoxLayout;
    // The stretch of 1 goes to the label alone, which pushes the count to the right edge.
    head->addWidget(new core_module::TextView(s.serial_number(), style.bodyMedium.withColor(colors.text1)),
                    1);
    head->addWidget(
        new core_module::TextView(QString::number(static_cast<qulonglong>(serials.size())) + unitName,
                                  style.bodyMedium.bold().withColor(colors.text1)));
    column->addLayout(head);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(6);
    // Fills row by row: serial i goes to row i / 2, column i % 2. Five serials take rows 0 to 2,
    // with the fifth (i = 4) alone at the left of row 2.
    for (std::size_t i = 0; i < serials.size(); ++i)
        grid->addWidget(new core_module::TextView(QString::fromStdString(serials[i]),
                                                  style.bodySmall.withColor(colors.text1)),
                        static_cast<int>(i / 2), static_cast<int>(i % 2));
    column->addLayout(grid);
    return qtyDetailCard(body);
}

QWidget* qtyDetailBatch(const GoodsBatchEntity& batch) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("transferQtyBatch"));
    auto* column = core_module::columnLayout(body, {}, 8);
    column->addWidget(new core_module::TextView(s.batch(), style.bodyMedium.withColor(colors.text1)));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_item_batch.svg"), {20, 20}), 0,
                   Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(new core_module::TextView(qtyDetailBatchNumber(batch),
                                               style.bodyMedium.bold().withColor(colors.text1)));
    const auto grey = style.bodySmall.withColor(colors.text2);
    texts->addWidget(new core_module::TextView(
        s.production_date() + QStringLiteral(": ") + batchDateText(batch.productionDate), grey));
    // The choice is by presence: maturityTime is used only when dueDate is absent.
    const auto due = batch.dueDate ? batch.dueDate : batch.maturityTime;
    texts->addWidget(
        new core_module::TextView(s.due_date() + QStringLiteral(": ") + batchDateText(due), grey));
    row->addLayout(texts, 1);
    column->addLayout(row);
    return qtyDetailCard(body);
}

// One of "Shipped" and "Received"; null when it has nothing to show.
QWidget* qtyDetailSection(const QString& icon, const QString& title,
                          const std::optional<std::vector<std::string>>& serials,
                          const std::optional<GoodsBatchEntity>& batch, const QString& unitName) {
    // Each flag also proves that its optional holds a value, which is what permits the
    // dereferences further down.
    const bool hasSerials = serials && !serials->empty();
    const bool hasBatch = batch && !TransferStockQtyDetailPage::isBlank(*batch);
    // Returns before any widget is created, so the empty case leaves nothing to delete. Callers
    // have to test the result for null.
    if (!hasSerials && !hasBatch) return nullptr;
    const auto& style = core_module::R::style();
    auto* section = new QWidget;
    auto* column = core_module::columnLayout(section, {}, 8);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new core_module::AssetImage(icon, {20, 20}));
    head->addWidget(
        new core_module::TextView(title, style.titleSmall.bold().withColor(core_module::R::color().text1)),
        1);
    column->addLayout(head);
    if (hasSerials) column->addWidget(qtyDetailSerials(*serials, unitName));
    if (hasBatch) column->addWidget(qtyDetailBatch(*batch));
    return section;
}

}  // namespace

// One filled field among these four is enough to make the batch worth a card; qtyDetailSection
// relies on this to decide whether the side has a batch.
bool TransferStockQtyDetailPage::isBlank(const GoodsBatchEntity& batch) {
    return !qtyDetailFilled(batch.batch) && !qtyDetailFilled(batch.productionDate) &&
           !qtyDetailFilled(batch.dueDate) && !qtyDetailFilled(batch.dueDateStr);
}

// Creates the inner widget up front and delegates, so that the private constructor has it by name
// while the base class receives the scroll area as its content.
TransferStockQtyDetailPage::TransferStockQtyDetailPage(Params params, QWidget* parent)
    : TransferStockQtyDetailPage(new QWidget, std::move(params), parent) {}

TransferStockQtyDetailPage::TransferStockQtyDetailPage(QWidget* content, Params params, QWidget* parent)
    : BottomSheetBox(new QScrollArea, erp_module::ErpTexts().details(), nullptr, parent) {
    setObjectName(QStringLiteral("TransferStockQtyDetailPage"));
    const erp_module::ErpTexts s;
    // A missing unit name becomes an empty string, so the serial count is shown without a unit.
    const QString unit = params.unitName.value_or(QString());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(16);
    // Both members stay null for a side with nothing to show, and shippedSection() and
    // receivedSection() then return null.
    shipped_ = qtyDetailSection(QStringLiteral("images/truck.svg"), s.shipped(), params.outSerial,
                                params.outBatch, unit);
    received_ = qtyDetailSection(QStringLiteral("images/ic_garage.svg"), s.received(), params.inSerial,
                                 params.inBatch, unit);
    if (shipped_) column->addWidget(shipped_);
    if (received_) column->addWidget(received_);
    // Takes up the spare height, so that short sections stay at the top instead of spreading out.
    column->addStretch(1);
    // The parameter hides the base class method of the same name, hence this->. The method is
    // expected to give back the scroll area passed to the base constructor; the lines below use
    // the pointer without a null test.
    auto* scroll = qobject_cast<QScrollArea*>(this->content());
    scroll->setObjectName(QStringLiteral("transferQtyScroll"));
    // Lets the inner widget follow the viewport's width instead of keeping its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The selector names this one object, so the transparent background does not spread to the
    // widgets inside the scroll area.
    scroll->setStyleSheet(QStringLiteral("#transferQtyScroll { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // The scroll area takes ownership of the inner widget here, after its layout has been filled.
    scroll->setWidget(content);
}

TransferStockQtyDetailPage::Params TransferStockQtyDetailPage::paramsOf(
    const TransferStockQtyDetailRouteArgs& args) {
    return {.outSerial = args.outSerial,
            .inSerial = args.inSerial,
            .outBatch = args.outBatch,
            .inBatch = args.inBatch,
            .unitName = args.unitName};
}

// The receipt fields of the line feed the "in" side. The unit name is converted from std::string
// only when there is one, so its absence is kept as nullopt.
TransferStockQtyDetailPage::Params TransferStockQtyDetailPage::paramsOf(const OrderGoodsInfoEntity& line) {
    const auto unit = line.unitName();
    return {.outSerial = line.outSerial,
            .inSerial = line.receiptSerial,
            .outBatch = line.outBatch,
            .inBatch = line.receiptBatch,
            .unitName = unit ? std::optional<QString>(QString::fromStdString(*unit)) : std::nullopt};
}

// Does nothing when no navigator is registered. The factory captures its own copy of the
// parameters, so it does not depend on this coroutine's argument, and each call of it builds a new
// sheet.
QCoro::Task<> TransferStockQtyDetailPage::show(Params params) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    auto shown = navigator->showModalBottomSheet([params] { return new TransferStockQtyDetailPage(params); },
                                                 std::nullopt, std::nullopt, true, true, true);
    co_await std::move(shown);
}

}  // namespace erp_module
