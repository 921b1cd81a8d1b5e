/*
 * Shows the sold serial numbers of a refund line as rows with tick boxes, next to the line's
 * goods, with a search field, a barcode scanner and a header box that ticks or clears all. A tap
 * changes the cubit first, and render() then rebuilds the boxes from its state, so the cubit holds
 * the ticks that count. Confirm either reports the list while closing, or first opens the
 * promotion dialog and reports from that dialog's callback. The constructor has to build the table
 * and the confirm button before its first render(), which fills both.
 */
#include "pos_module/src/screen/refund/refund_serial_qty_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/refund/refund_promotion_serial_qty_dialog.h"
#include "pos_module/src/screen/refund/refund_select_goods_view.h"
#include "pos_module/src/screen/refund/refund_serial_cubits.h"
#include "pos_module/src/ui/drop_later.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {
namespace {

constexpr int kSerialQtyTableHeight = 278;
constexpr int kSerialQtyOperationWidth = 156;

QWidget* serialQtyRow(QWidget* left, QWidget* right, bool grey) {
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("serialQtyRow"));
    cell->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one widget, so the background is not passed on to the label and tick
    // box inside it.
    cell->setStyleSheet(
        QStringLiteral("#serialQtyRow { background: %1; }")
            .arg(grey ? core_module::R::color().backgroundGray.name() : QStringLiteral("white")));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(left, 1);
    auto* operation = new QWidget;
    // The header and the rows are both built here, and the fixed width keeps their tick boxes in
    // one column.
    operation->setFixedWidth(kSerialQtyOperationWidth);
    auto* operationRow = core_module::rowLayout(operation, {}, 8);
    operationRow->addWidget(right, 0, Qt::AlignLeft);
    row->addWidget(operation);
    return cell;
}

std::vector<std::string> serialQtyTicked(const std::vector<RefundSerial>& serials) {
    std::vector<std::string> ticked;
    for (const auto& serial : serials)
        if (serial.isSelected) ticked.push_back(serial.serialNo);
    return ticked;
}

// A widget of the rows is replaced on the next turn: the tap that asked for it is still running.
template <class Fn>
void serialQtyLater(QObject* owner, Fn fn) {
    // The dialog may be deleted before the queued call runs. The guard is then null and `fn`,
    // which uses the dialog, is not called.
    QPointer<QObject> guard(owner);
    QMetaObject::invokeMethod(
        owner,
        [guard, fn] {
            if (guard) fn();
        },
        Qt::QueuedConnection);
}

}  // namespace

RefundSerialQtyDialog::RefundSerialQtyDialog(Params params, QWidget* parent)
    : RefundQtyDialogPageState({.title = pos_module::PosTexts::current().refund_qty(), .width = kWidth},
                               parent),
      params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("RefundSerialQtyDialog"));
    initState();
    cubit_ = std::make_shared<RefundSerialQtyCubit>(params_.serials);
    // The lambda has its own shared_ptr, so the cubit still exists when the bag closes it after
    // cubit_ is destroyed.
    disposeBag().add([cubit = cubit_] { cubit->close(); });  // the bag outlives the members

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 12);
    column->addWidget(buildSearchRow({.onSearch = [this](const QString&) { search(); },
                                      .searchOnEnter = false,
                                      .onTyping = [this] { typing_ = true; },
                                      .onEndTyping = [this] { typing_ = false; }}));
    auto* table = new QHBoxLayout;
    table->setSpacing(16);
    table->addWidget(buildTable(), 1);
    auto* goods = new RefundSelectGoodsView(params_.orderDetail);
    goods->setFixedHeight(kSerialQtyTableHeight);
    table->addWidget(goods, 1);
    column->addLayout(table);
    // The scanner takes the content as its child, so the scanner is what goes into the body.
    scanner_ = new core_module::PavuBarcodeScanner(
        content, {.onScanned = [this](const QString& code) { onScanned(code); },
                  .scannerId = QString::fromLatin1(kScannerId),
                  .clock = params_.scanClock});
    body()->addWidget(scanner_);

    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); });
    addButtonRow({makePosDialogOutlineButton(s.close_t(), [this] { closeThen(std::nullopt); }), confirm_});
    render();
}

RefundSerialQtyDialog::~RefundSerialQtyDialog() = default;

QCoro::Task<void> RefundSerialQtyDialog::open(Params params) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The dialog's result is dropped because the choices travel through the callbacks in `params`.
    // The lambda keeps its own copy of `params` for building the dialog.
    auto shown = navigator->showDialog([params] { return new RefundSerialQtyDialog(params); });
    (void)co_await std::move(shown);
}

QWidget* RefundSerialQtyDialog::buildTable() {
    const auto s = pos_module::PosTexts::current();
    auto* table = new QWidget;
    table->setFixedHeight(kSerialQtyTableHeight);
    auto* column = core_module::columnLayout(table, {}, 0);
    // Holds only the title here; render() puts a fresh tick box in front of it.
    headerBoxHolder_ = new QWidget;
    auto* holderRow = core_module::rowLayout(headerBoxHolder_, {}, 8);
    holderRow->addWidget(new core_module::TextView(s.operation(), core_module::R::style().bodySmall.bold()));
    column->addWidget(
        serialQtyRow(new core_module::TextView(s.serial_number(), core_module::R::style().bodySmall.bold()),
                     headerBoxHolder_, true));
    rowsHolder_ = new QWidget;
    rowsColumn_ = core_module::columnLayout(rowsHolder_, {}, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(rowsHolder_);
    column->addWidget(scroll, 1);
    return table;
}

core_module::PavuCheckbox* RefundSerialQtyDialog::rowCheckbox(const std::string& serialNo) const {
    // the rows of the last render only: replaced ones wait for their deletion
    for (int i = 0; i < rowsColumn_->count(); ++i) {
        auto* row = rowsColumn_->itemAt(i)->widget();
        // The stretch that renderRows() adds after the rows is a layout item without a widget.
        if (!row) continue;
        for (auto* box : row->findChildren<core_module::PavuCheckbox*>())
            if (box->property("serialNo").toString() == QString::fromStdString(serialNo)) return box;
    }
    return nullptr;
}

int RefundSerialQtyDialog::shownRowCount() const {
    return int(cubit_->state().shownRows().size());
}

bool RefundSerialQtyDialog::needsBundleSerials() const {
    const auto& state = cubit_->state();
    // For a bundle line the count does not affect which items are returned, so the answer rests on
    // an unticked number being left and an item having numbers. With 2 of 3 ticked the items are
    // asked for; with 3 of 3 they are not.
    return params_.orderDetail.promotionActType == order_code::kBundleLine && !state.allSelected() &&
           !refundPromotionSerialItems(params_.orderDetail, state.selectedCount()).empty();
}

QString RefundSerialQtyDialog::confirmLabel() const {
    const auto s = pos_module::PosTexts::current();
    return needsBundleSerials() ? s.confirm_sub_products() : s.confirm_t();
}

void RefundSerialQtyDialog::search() {
    // The keyword is trimmed here because the cubit uses it as given. Without a search field the
    // query is empty and all rows show.
    cubit_->search(searchController() ? searchController()->text().trimmed() : QString());
    render();
}

void RefundSerialQtyDialog::onScanned(const QString& code) {
    // the cashier's own typing wins over a scan
    if (typing_ || !searchController()) return;
    // Replaces the text in the field, so a second scan does not append to the first.
    searchController()->setText(code);
    if (auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
        logger->debug(QStringLiteral("扫描到 ") + code);
}

bool RefundSerialQtyDialog::tickedUnchanged() const {
    // Compares the ticked numbers, not the taps: ticking a number and clearing it again counts as
    // unchanged. A missing list is treated as empty.
    const auto before = serialQtyTicked(params_.serials.value_or(std::vector<RefundSerial>{}));
    return before == serialQtyTicked(cubit_->state().totalList);
}

void RefundSerialQtyDialog::confirm() {
    const auto& state = cubit_->state();
    const int64_t count = state.selectedCount();
    // The list and the callbacks are copied into locals so that the lambdas below capture values
    // and do not reach into a dialog that may be gone when they run.
    const auto totalList = state.totalList;
    const auto onSerials = params_.onSerialsConfirm;
    const auto onPromotion = params_.onPromotionSerialsConfirm;
    if (needsBundleSerials()) {
        // Item numbers chosen earlier belong to the earlier set of main numbers. If that set
        // changed, even with the same count, the promotion dialog starts without ticks.
        auto previous = tickedUnchanged() ? params_.promotionSelections
                                          : std::vector<data_module::RefundPromotionSerialSelection>{};
        // A QCoro task starts at once and carries on when its handle is dropped, so it is not
        // awaited here. This dialog stays open meanwhile.
        auto asking = RefundPromotionSerialQtyDialog::open(
            params_.orderDetail, count, std::move(previous),
            [totalList, onSerials, onPromotion](auto chosen) {
                // Nothing is reported before this point. The main numbers go first and the item
                // numbers second, the same order as in the direct path below.
                if (onSerials) onSerials(totalList);
                if (onPromotion) onPromotion(std::move(chosen));
                // the promotion dialog; its return to the first route closes this one
                if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
                    navigator->pop(std::nullopt, true);
            });
        (void)asking;
        return;
    }
    // Read before closing, like the defaults. The defaults are passed on only when every number is
    // ticked; a partial return that gets this far reports its serials alone.
    const bool all = state.allSelected();
    const auto defaults = data_module::refundPromotionSerialSelections(params_.orderDetail, count);
    closeThen(std::nullopt, [=] {
        if (onSerials) onSerials(totalList);
        if (all && onPromotion) onPromotion(defaults);
    });
}

void RefundSerialQtyDialog::render() {
    const auto s = pos_module::PosTexts::current();
    const auto& state = cubit_->state();
    dropLater(headerBox_);
    // The tick covers hidden rows too: with three numbers and a search that shows one ticked row,
    // the header stays unticked while another is not. The value the box passes is ignored, since
    // toggleAll() decides from the state.
    headerBox_ = new core_module::PavuCheckbox(state.allSelected(), [this](bool) {
        serialQtyLater(this, [this] {
            cubit_->toggleAll();
            render();
        });
    });
    headerBox_->setAccessibleName(s.operation());
    // Index 0 places the box before the title. The cast relies on the holder's layout being the
    // horizontal one made in buildTable().
    static_cast<QHBoxLayout*>(headerBoxHolder_->layout())->insertWidget(0, headerBox_);
    renderRows();
    // Each tick can change what Confirm does next, so the label is set on every render. Ticking
    // the last number of a bundle line turns it back into the plain confirm text.
    const QString label = confirmLabel();
    confirm_->setAccessibleName(label);
    if (auto* text = confirm_->findChild<core_module::TextView*>()) text->setText(label);
}

void RefundSerialQtyDialog::renderRows() {
    dropLayoutItemsLater(rowsColumn_);
    const auto rows = cubit_->state().shownRows();
    for (size_t i = 0; i < rows.size(); ++i) {
        // The lambdas keep this copy with the tick as drawn, which toggle() compares with the
        // list. If one box queues two calls before the rows are replaced, the second finds no
        // equal entry and does not undo the first.
        const auto entry = rows[i];
        auto* number = new core_module::TextView(QString::fromStdString(entry.serialNo),
                                                 core_module::R::style().bodyMedium);
        number->setMaxLines(2);
        auto* box = new core_module::PavuCheckbox(entry.isSelected, [this, entry](bool) {
            serialQtyLater(this, [this, entry] {
                cubit_->toggle(entry);
                render();
            });
        });
        box->setProperty("serialNo", QString::fromStdString(entry.serialNo));
        box->setAccessibleName(QString::fromStdString(entry.serialNo));
        // Odd indexes are grey, so the first row is white below the grey header.
        rowsColumn_->addWidget(serialQtyRow(number, box, i % 2 == 1));
    }
    // Takes the spare height so that a few rows stay at the top. It has to be added after the rows
    // on every pass.
    rowsColumn_->addStretch(1);
}

}  // namespace pos_module
