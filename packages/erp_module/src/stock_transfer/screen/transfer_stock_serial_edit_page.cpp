/*
 * Lets the user edit the serial list of one document line and hands the result back to the route
 * that opened the page. The list lives twice, in the panel's params_ and in the page's serials_,
 * and both must stay equal. An edit in the field goes up: the panel stores it, then onChanged
 * takes it to setSerials, which redraws the two count lines. A scan goes the other way: the page
 * merges the result first and then pushes it down through rebuild, which reports nothing back.
 * Confirm commits what is still typed before it pops the page's list.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_edit_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_chip.h"
#include "erp_module/src/ui/erp_goods_picture.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QSet>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kSerialEditImageSize = 64;

QWidget* serialEditBorderedBox(QWidget* child) {
    auto* box = new core_module::PavuCard(
        child, {.padding = QMargins(8, 4, 8, 4),
                .color = Qt::white,
                .border = core_module::BoxBorder{.color = core_module::R::color().dividerGray, .width = 1}});
    // An empty field is short, so the box keeps a height of at least 80 and grows with its chips.
    box->setMinimumHeight(80);
    return box;
}

}  // namespace

// --- the panel

TransferStockSerialNumbersPanel::TransferStockSerialNumbersPanel(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    setObjectName(QStringLiteral("TransferStockSerialNumbersPanel"));

    auto* scanContent = new QWidget;
    auto* scanRow = core_module::rowLayout(scanContent, {}, 4);
    scanRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/barcode.svg"), {16, 16}, colors.theme));
    scanRow->addWidget(new core_module::TextView(s.scan(), style.bodySmall.withColor(colors.theme)));
    // The scan button checks this pointer before it uses the panel, so a tap handled after the
    // panel is gone does nothing.
    QPointer<TransferStockSerialNumbersPanel> self(this);
    scan_ = new core_module::TWOutlineButton(scanContent, {.onTap =
                                                               [self] {
                                                                   if (self && self->params_.onScanTap)
                                                                       self->params_.onScanTap();
                                                               },
                                                           .padding = QMargins(10, 0, 10, 0),
                                                           .height = 30,
                                                           .borderColor = colors.theme});
    scan_->setAccessibleName(s.scan());

    // The field starts from the same list as params_.serials, and its callbacks count on that:
    // indexes it reports are indexes into this list. Enter commits and keeps the focus for the
    // next serial. Losing the focus commits with false, because asking for the focus there would
    // pull it back from the widget the user has just moved to.
    field_ = new TransferStockSerialNumbersField(params_.serials,
                                                 {.onRemove = [this](int index) { onRemove(index); },
                                                  .onSubmit = [this] { commitInput(true); },
                                                  .onFocusChange =
                                                      [this](bool focused) {
                                                          if (!focused) commitInput(false);
                                                      }});

    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 8);
    column->addLayout(transferDetailRow(
        transferDetailLabel(s.serial_number(), style.bodyMedium.bold().withColor(colors.text1)), scan_));
    column->addWidget(serialEditBorderedBox(field_));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transferDetailCard(body));
}

// Checks the pending input against params_.serials. commitPending gives a list only when serials
// were appended, so an empty input or one with nothing but duplicates changes and reports nothing.
// With A and B held, a pending C stores and reports A, B, C, while a pending B leaves the list as
// it is.
void TransferStockSerialNumbersPanel::commitInput(bool requestFocus) {
    if (auto committed = field_->commitPending(params_.serials)) {
        // Stored before it is reported, so a handler that calls back into the panel already meets
        // the new list.
        params_.serials = *committed;
        if (params_.onChanged) params_.onChanged(*committed);
    }
    // Runs also when nothing was committed: Enter on a duplicate leaves the user in the input.
    if (requestFocus) field_->setFocus(Qt::OtherFocusReason);
}

// Follows a removal the user made in the field. An index outside the list is dropped. The field is
// not synced from here, since the report comes from it; only the panel's copy and the page have to
// catch up. Index 1 of A, B, C reports A, C.
void TransferStockSerialNumbersPanel::onRemove(int index) {
    if (index < 0 || index >= params_.serials.size()) return;
    QStringList serials = params_.serials;
    serials.removeAt(index);
    params_.serials = serials;
    if (params_.onChanged) params_.onChanged(serials);
}

// Deliberately quiet: the caller already holds this list, and calling onChanged would send it
// straight back to setSerials.
void TransferStockSerialNumbersPanel::rebuild(const QStringList& serials) {
    params_.serials = serials;
    field_->syncSerials(serials);
}

// --- the page

TransferStockSerialEditPage::TransferStockSerialEditPage(SkuItem item, QString warehouseName,
                                                         QStringList serials, QWidget* parent)
    : BasePageState(parent), item_(std::move(item)) {
    setObjectName(QStringLiteral("TransferStockSerialEditPage"));
    serials_.append(serials);  // the page works on its own copy
    const erp_module::ErpTexts s;

    // The callbacks below hold this guarded pointer, so they turn into no-ops once the page is
    // destroyed.
    QPointer<TransferStockSerialEditPage> self(this);
    // onChanged ends in setSerials, which writes to count_ and pending_. Those are created by
    // buildBottomBar further down, so the panel must not report a change before the constructor
    // gets there.
    panel_ = new TransferStockSerialNumbersPanel({.serials = serials_,
                                                  .onChanged =
                                                      [self](QStringList list) {
                                                          if (self) self->setSerials(std::move(list));
                                                      },
                                                  .onScanTap =
                                                      [self] {
                                                          // The task is dropped on purpose. A QCoro task
                                                          // starts at once and runs on to its end without
                                                          // anyone holding it.
                                                          if (self) (void)self->scan();
                                                      }});

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(16, 8, 16, 16);
    bodyColumn->setSpacing(16);
    bodyColumn->addWidget(buildProductCard(warehouseName));
    bodyColumn->addWidget(panel_);
    // Takes the spare height, so the cards stay at the top of a tall window instead of being
    // stretched.
    bodyColumn->addStretch(1);
    auto* scroll = new QScrollArea;
    // Makes the body follow the viewport's width; otherwise it would keep its own size and the
    // cards would not fill the page.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);

    auto* column = core_module::appBarColumn(this, {.title = s.serial_number()});
    column->addWidget(core_module::BasePageState::pageBackground(scroll), 1);
    column->addWidget(buildBottomBar());
    // Needs the labels made by buildBottomBar, so it comes after it. This gives both lines their
    // first text.
    renderBottomBar();
    initState();
}

// Shows item_, which the page does not change after construction, so the card is built once and
// has no update step.
QWidget* TransferStockSerialEditPage::buildProductCard(const QString& warehouseName) {
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 8);
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    header->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_warehouse.svg"), {18, 18}));
    header->addWidget(transferDetailLabel(warehouseName, style.bodyMedium.withColor(colors.text1)), 1);
    column->addLayout(header);

    auto* goods = new QWidget;
    auto* goodsRow = new QHBoxLayout(goods);
    goodsRow->setSpacing(12);
    goodsRow->addWidget(erpGoodsPicture(QString::fromStdString(item_.image), kSerialEditImageSize), 0,
                        Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(transferDetailLabel(QString::fromStdString(item_.goodsName),
                                         style.bodyMedium.bold().withColor(colors.text1), 4));
    // An item without an attribute value gets no label, which would otherwise leave a blank line.
    if (!item_.attributeValue.empty())
        texts->addWidget(transferDetailLabel(QString::fromStdString(item_.attributeValue),
                                             style.bodySmall.withColor(colors.text2)));
    // The same item_.quantity is the base of the pending count in the bottom bar, so the two
    // figures on the page agree.
    const QString requested =
        item_.quantity.toString() + QStringLiteral(" ") + QString::fromStdString(item_.unitName);
    texts->addLayout(transferDetailRow(
        transferDetailLabel(s.requested_quantity(), style.bodySmall.withColor(colors.text1)),
        transferDetailLabel(requested, style.bodySmall.bold().withColor(colors.text1))));
    goodsRow->addLayout(texts, 1);
    column->addWidget(transferDetailCard(goods, colors.formGray));
    auto* card = transferDetailCard(body);
    card->setObjectName(QStringLiteral("TransferStockSerialEditProductCard"));
    return card;
}

QWidget* TransferStockSerialEditPage::buildBottomBar() {
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("TransferStockSerialEditBottomBar"));
    // A plain QWidget paints no background by itself; the white palette colour shows only with
    // this flag set.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(palette);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 16, 8);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // Both labels start empty; renderBottomBar fills them, now and after each change of the list.
    count_ = new core_module::TextView(QString(), style.bodyMedium.bold().withColor(colors.theme));
    pending_ = new core_module::TextView(QString(), style.bodySmall.withColor(colors.text2));
    lines->addWidget(count_);
    lines->addWidget(pending_);
    row->addLayout(lines, 1);
    // the fixed text of the design, not a message
    auto* label =
        new core_module::TextView(QStringLiteral("Confirm"), style.bodyMedium.bold().withColor(Qt::white));
    label->setAlignment(Qt::AlignCenter);
    QPointer<TransferStockSerialEditPage> self(this);
    confirm_ = new core_module::TWElevatedButton(label, {.onTap =
                                                             [self] {
                                                                 if (self) self->confirm();
                                                             },
                                                         .height = 46,
                                                         .width = 120});
    confirm_->setAccessibleName(QStringLiteral("Confirm"));
    row->addWidget(confirm_);
    return bar;
}

QString TransferStockSerialEditPage::countLine() const {
    return count_->text();
}

QString TransferStockSerialEditPage::pendingLine() const {
    return pending_->text();
}

// After construction serials_ changes only here, which keeps the bottom bar in step with it. The
// panel is not touched, so a change that did not come from the panel must also call rebuild, as
// scan does.
void TransferStockSerialEditPage::setSerials(QStringList serials) {
    serials_ = std::move(serials);
    renderBottomBar();
}

void TransferStockSerialEditPage::renderBottomBar() {
    const erp_module::ErpTexts s;
    count_->setText(s.qty() + QStringLiteral(" ") + QString::number(serials_.size()));
    // With a requested quantity of 5, three serials show 2 pending and six show 0. Extra serials
    // are accepted; the count just stops at 0.
    pending_->setText(s.pending_qty() + QStringLiteral(" ") +
                      QString::number(serialPendingCount(item_.quantity, serials_.size())));
}

// A serial typed but not committed yet is taken as Enter would take it: the tap on Confirm takes
// no focus, so nothing else commits it, and the user sees it in the field.
void TransferStockSerialEditPage::confirm() {
    // Runs through onChanged into setSerials before it returns, so serials_ on the next line
    // already includes the typed serial. Popping first would lose it. No focus is requested, as
    // the page is about to close.
    panel_->commitInput(false);
    core_module::RouteHost::pop(this, QVariant::fromValue(serials_));
}

QCoro::Task<> TransferStockSerialEditPage::scan() {
    // The page can be destroyed while the scanner is open, so after the co_await members are
    // reached only through this pointer.
    QPointer<TransferStockSerialEditPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    auto scanning = navigator->push(transferStockSerialScanRoute());
    const auto result = co_await std::move(scanning);
    // Going back from the scanner gives no list, and the serials then stay as they were.
    if (!self || !result || !result->canConvert<QStringList>()) co_return;
    // Read after the wait, not before it, so a serial committed in the meantime is kept. Opening
    // the scanner can itself move the focus and commit the pending input.
    QStringList serials = self->serials_;
    QSet<QString> held(serials.begin(), serials.end());
    for (const auto& serial : result->toStringList())
        if (!held.contains(serial)) {
            // Adding to the set as well catches repeats inside the result. With A, B on the page,
            // a scan of B, C, C gives A, B, C.
            held.insert(serial);
            serials << serial;
        }
    // Both calls are needed: this one updates the page and its counts, and rebuild updates the
    // chips without reporting back.
    self->setSerials(serials);
    self->panel_->rebuild(self->serials_);
}

}  // namespace erp_module
