/*
 * Lets the cashier tick which serial numbers of a line's promotion items go back, group by group.
 * The ticks live in the cubit, and the widgets only picture its state. Searching or ticking
 * changes the cubit first and then calls render, which drops the old groups and builds new ones
 * through buildGroup. Confirming asks the cubit for a group that fails its count, and only when
 * there is none hands the selections to the callback. The base class supplies the search field and
 * its controller, which must exist before the search row is built.
 */
#include "pos_module/src/screen/refund/refund_promotion_serial_qty_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/screen/refund/refund_select_goods_view.h"
#include "pos_module/src/screen/refund/refund_serial_cubits.h"
#include "pos_module/src/ui/drop_later.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {
namespace {

constexpr int kPromotionDialogHeight = 493;
constexpr int kPromotionOperationWidth = 146;

// Wraps a heading, column header or serial row in the same padded cell. The style names the cell
// by its object name, so the background does not spread to the widgets inside.
QWidget* promotionDialogCell(QWidget* content, bool grey, bool disabled) {
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("promotionSerialRow"));
    cell->setAttribute(Qt::WA_StyledBackground);
    const QColor background = grey || disabled ? core_module::R::color().backgroundGray : QColor(Qt::white);
    cell->setStyleSheet(QStringLiteral("#promotionSerialRow { background: %1; }").arg(background.name()));
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(content, 1);
    return cell;
}

}  // namespace

RefundPromotionSerialQtyDialog::RefundPromotionSerialQtyDialog(
    data_module::OrderDetailInfoList line, int64_t refundQuantity,
    std::vector<data_module::RefundPromotionSerialSelection> preselected, OnConfirm onConfirm,
    QWidget* parent)
    : RefundQtyDialogPageState({.title = pos_module::PosTexts::current().refund_qty(), .width = kWidth},
                               parent),
      line_(std::move(line)),
      onConfirm_(std::move(onConfirm)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("RefundPromotionSerialQtyDialog"));
    box()->setFixedHeight(kPromotionDialogHeight);
    backArrow_ = core_module::makeDialogCloseButton(
        QStringLiteral("images/arrow_left.svg"), [this] { closeThen(std::nullopt); }, header());
    backArrow_->setAccessibleName(s.back_t());
    backArrow_->move(16, (core_module::CommonDialogHeader::kHeight - backArrow_->sizeHint().height()) / 2);
    // Creates the search controller that buildSearchRow connects to below, so it has to come
    // first.
    initState();
    // Reads line_ because the parameter line was moved from in the initialiser list.
    cubit_ = std::make_shared<RefundPromotionSerialQtyCubit>(line_, refundQuantity, preselected);
    disposeBag().add([cubit = cubit_] { cubit->close(); });  // the bag outlives the members

    // The trimmed text passed in is ignored, as search reads the controller itself.
    body()->addWidget(
        buildSearchRow({.onSearch = [this](const QString&) { search(); }, .searchOnEnter = true}));
    auto* columns = new QHBoxLayout;
    columns->setSpacing(16);
    groupsHolder_ = new QWidget;
    groupsColumn_ = core_module::columnLayout(groupsHolder_, {}, 24);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(groupsHolder_);
    columns->addWidget(scroll, 1);
    columns->addWidget(new RefundSelectGoodsView(line_), 1);
    body()->addLayout(columns, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* back = makePosDialogOutlineButton(s.back_t(), [this] { closeThen(std::nullopt); });
    back->setFixedWidth(160);
    buttons->addWidget(back);
    auto* confirming = makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); });
    confirming->setFixedWidth(160);
    buttons->addWidget(confirming);
    buttons->addStretch(1);
    body()->addLayout(buttons);
    render();
}

RefundPromotionSerialQtyDialog::~RefundPromotionSerialQtyDialog() = default;

// Finishes when the navigator's dialog task does. The awaited result is dropped, since the
// selections travel through onConfirm.
QCoro::Task<void> RefundPromotionSerialQtyDialog::open(
    data_module::OrderDetailInfoList line, int64_t refundQuantity,
    std::vector<data_module::RefundPromotionSerialSelection> preselected, OnConfirm onConfirm) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The factory copies the arguments, so it does not depend on this coroutine's parameters when
    // the navigator runs it.
    auto shown = navigator->showDialog(
        [=] { return new RefundPromotionSerialQtyDialog(line, refundQuantity, preselected, onConfirm); });
    (void)co_await std::move(shown);
}

// An absent controller counts as an empty query; otherwise blanks at both ends are cut, so " 12 "
// is searched as "12".
void RefundPromotionSerialQtyDialog::search() {
    cubit_->search(searchController() ? searchController()->text().trimmed() : QString());
    render();
}

void RefundPromotionSerialQtyDialog::toggle(int64_t itemId, const std::string& serial) {
    cubit_->toggle(itemId, serial);
    render();
}

void RefundPromotionSerialQtyDialog::confirm() {
    // Stops at the first group whose count fails: the toast names its item and required number,
    // the dialog stays open and the ticks are kept.
    if (const auto failing = cubit_->firstFailingGroup()) {
        core_module::showToast(formatWithArgs(
            pos_module::PosTexts::current().tip_activity_serial_count_legal(),
            {QString::fromStdString(failing->item.name), QString::number(failing->requiredQty)}));
        return;
    }
    const auto chosen = cubit_->confirmedSelections();
    // A local copy keeps the callable alive if the dialog, and onConfirm_ with it, is destroyed
    // during the call.
    auto onConfirm = onConfirm_;
    // the opener pops this dialog inside its callback; the return to the first route closes it
    if (onConfirm) onConfirm(chosen);
    // Touches no member, as the dialog may be gone by now.
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->popUntilRoot(true);
}

// Finds the box by the itemId and serial properties that buildGroup sets. A row filtered out by
// the search has no box, so the result is null.
QWidget* RefundPromotionSerialQtyDialog::serialCheckbox(int64_t itemId, const std::string& serial) const {
    // the groups of the last render only: replaced ones wait for their deletion
    for (int i = 0; i < groupsColumn_->count(); ++i) {
        auto* group = groupsColumn_->itemAt(i)->widget();
        // The closing stretch is a layout item without a widget.
        if (!group) continue;
        for (auto* box : group->findChildren<core_module::PavuCheckbox*>())
            if (box->property("itemId").toLongLong() == itemId &&
                box->property("serial").toString() == QString::fromStdString(serial))
                return box;
    }
    return nullptr;
}

// Replaces the whole list. Call it after every change to the cubit, as nothing here listens to its
// state.
void RefundPromotionSerialQtyDialog::render() {
    dropLayoutItemsLater(groupsColumn_);
    for (const auto& group : cubit_->state().filteredGroups) groupsColumn_->addWidget(buildGroup(group));
    groupsColumn_->addStretch(1);
}

QWidget* RefundPromotionSerialQtyDialog::buildGroup(const RefundPromotionSerialGroup& shown) {
    const auto s = pos_module::PosTexts::current();
    auto* group = new QWidget;
    auto* column = core_module::columnLayout(group, {}, 0);
    QString title = QString::fromStdString(shown.item.name);
    // An item named Shirt with the attribute Red is headed "Shirt Red"; an empty attribute adds no
    // trailing space.
    if (!shown.item.attributeValue.empty())
        title += QLatin1Char(' ') + QString::fromStdString(shown.item.attributeValue);
    auto* heading = new core_module::TextView(title, core_module::R::style().bodyMedium.bold());
    heading->setMaxLines(1);
    column->addWidget(promotionDialogCell(heading, true, false));
    auto* header = new QWidget;
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->addWidget(
        new core_module::TextView(s.serial_number(), core_module::R::style().bodySmall.bold()), 1);
    auto* operation = new core_module::TextView(s.operation(), core_module::R::style().bodySmall.bold());
    operation->setFixedWidth(kPromotionOperationWidth);
    headerRow->addWidget(operation);
    column->addWidget(promotionDialogCell(header, false, false));
    const int64_t shownTicked = shown.selectedCount();
    const int64_t itemId = shown.item.id;
    for (size_t i = 0; i < shown.serials.size(); ++i) {
        const auto& entry = shown.serials[i];
        // Once the required number is ticked, the unticked rows are locked: with 2 required and 2
        // ticked, a third cannot be added. Ticked rows stay enabled, so one can be released to
        // choose another.
        const bool disabled = !entry.isSelected && shownTicked >= shown.requiredQty;
        auto* content = new QWidget;
        auto* row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        const QColor textColor = disabled ? core_module::R::color().text3 : core_module::R::color().text1;
        row->addWidget(new core_module::TextView(QString::fromStdString(entry.serial),
                                                 core_module::R::style().bodyMedium.withColor(textColor)),
                       1);
        // The callback outlives this loop, so it captures its own copy of the serial and not the
        // reference into the group.
        const std::string serial = entry.serial;
        auto* box = new core_module::PavuCheckbox(entry.isSelected, [this, itemId, serial](bool) {
            // the row goes with the render: toggle once the tap is done
            QPointer<RefundPromotionSerialQtyDialog> self(this);
            // As the context object, the dialog also makes Qt discard the queued call if it is
            // destroyed first.
            QMetaObject::invokeMethod(
                this,
                [self, itemId, serial] {
                    if (self) self->toggle(itemId, serial);
                },
                Qt::QueuedConnection);
        });
        box->setProperty("itemId", QVariant::fromValue<qlonglong>(itemId));
        box->setProperty("serial", QString::fromStdString(serial));
        box->setAccessibleName(QString::fromStdString(serial));
        box->setEnabled(!disabled);
        auto* operationCell = new QWidget;
        operationCell->setFixedWidth(kPromotionOperationWidth);
        auto* operationRow = new QHBoxLayout(operationCell);
        operationRow->setContentsMargins(0, 0, 0, 0);
        operationRow->addWidget(box, 0, Qt::AlignLeft);
        row->addWidget(operationCell);
        // Counting from 0, rows 1, 3 and so on are grey; a locked row is grey wherever it stands.
        column->addWidget(promotionDialogCell(content, i % 2 == 1, disabled));
    }
    return group;
}

}  // namespace pos_module
