/*
 * Shows one RedeemNormalState as widgets and turns the user's taps into bloc events, without
 * changing redemption data itself. A callback adds an event to bloc_, the bloc emits a new state,
 * and the stream listener passes it to render. render compares it with shown_, the last state
 * drawn, so that the total and the chips are redone only when their inputs differ. The constructor
 * has to build the widgets before its first render, and the destructor has to take this loop apart
 * in a fixed order.
 */
#include "pos_module/src/screen/redemption/redeem_normal_dialog.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/dialogs/select_member_dialog.h"
#include "pos_module/src/screen/redemption/redeem_customer_selector_view.h"
#include "pos_module/src/ui/cell/quantity_selector.h"

#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <chrono>

namespace pos_module {

namespace {

constexpr int kRedeemNormalChipsPerRow = 5;

QColor redeemNormalTheme() {
    return core_module::R::colorThemeExtension().colors->theme;
}

// A chosen chip is a filled button with white text, the others are outlined in the theme colour.
// The state is also kept in the "chosen" property, so it can be read without looking at the
// button's class. onTap may be empty, which gives a chip that adds no event.
QWidget* redeemNormalChip(const QString& text, bool chosen, std::function<void()> onTap) {
    const QColor theme = redeemNormalTheme();
    auto* label = new core_module::TextView(
        text, core_module::R::style().bodyMedium.withColor(chosen ? QColor(Qt::white) : theme));
    QWidget* chip = nullptr;
    if (chosen)
        chip = new core_module::TWElevatedButton(label, {.onTap = std::move(onTap), .height = 30});
    else
        chip = new core_module::TWOutlineButton(
            label, {.onTap = std::move(onTap), .height = 30, .borderColor = theme});
    chip->setAccessibleName(text);
    chip->setProperty("chosen", chosen);
    return chip;
}

}  // namespace

RedeemNormalDialog::RedeemNormalDialog(std::unique_ptr<RedeemNormalBloc> bloc, QWidget* parent)
    : PosDialogFrame(
          {.title = pos_module::PosTexts::current().redeem_product(), .showClose = true, .width = kWidth},
          parent),
      bloc_(std::move(bloc)) {
    setObjectName(QStringLiteral("RedeemNormalDialog"));
    const auto s = pos_module::PosTexts::current();
    const QColor theme = redeemNormalTheme();

    auto* customerBox = new QWidget;
    customerBox->setObjectName(QStringLiteral("redeemCustomerBox"));
    // The id selector keeps the border on this box; a bare rule would be inherited by the widgets
    // inside it.
    customerBox->setStyleSheet(
        QStringLiteral("#redeemCustomerBox { border: 1px solid #EAECF0; border-radius: 8px; }"));
    auto* customerColumn = new QVBoxLayout(customerBox);
    // The task may be dropped here, because a QCoro task starts at once and keeps running after
    // its handle is gone. The coroutine therefore has to guard against the dialog's end by itself.
    customer_ = new RedeemCustomerSelectorView([this] {
        auto selecting = selectMember();
        (void)selecting;
    });
    customerColumn->addWidget(customer_);
    body()->addWidget(customerBox);

    auto* goodsCard = new QWidget;
    goodsCard->setObjectName(QStringLiteral("redeemGoodsCard"));
    goodsCard->setStyleSheet(QStringLiteral("#redeemGoodsCard { background: #F9FAFB; border-radius: 8px; }"));
    auto* goodsRow = new QHBoxLayout(goodsCard);
    goodsRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_no_proudct.svg"), QSizeF(77, 77)));
    auto* goodsTexts = new QVBoxLayout;
    name_ = new QLabel;
    name_->setWordWrap(true);
    // Room for two lines and 2 pixels more: with a line spacing of 16 the limit is 34 pixels, and
    // a longer name is cut off.
    name_->setMaximumHeight(name_->fontMetrics().lineSpacing() * 2 + 2);
    goodsTexts->addWidget(name_);
    price_ = new QLabel;
    price_->setStyleSheet(QStringLiteral("color: #98A2B3; text-decoration: line-through;"));
    goodsTexts->addWidget(price_);
    unitPoints_ = new QLabel;
    unitPoints_->setTextFormat(Qt::RichText);
    goodsTexts->addWidget(unitPoints_);
    goodsRow->addLayout(goodsTexts, 1);
    body()->addWidget(goodsCard);

    specification_ = new QWidget;
    auto* specColumn = new QVBoxLayout(specification_);
    specColumn->setContentsMargins(0, 0, 0, 0);
    auto* specTitle = new QLabel(s.specification());
    specTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    specColumn->addWidget(specTitle);
    groupsColumn_ = new QVBoxLayout;
    specColumn->addLayout(groupsColumn_);
    body()->addWidget(specification_);

    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(new QLabel(s.quantity() + QStringLiteral(":")));
    // Starts at 1 like the state's own default quantity, so render leaves the selector alone until
    // the state holds something else.
    quantity_ = new QuantitySelector({.quantity = core_module::QuantityElement::from(1),
                                      .onChanged = [this](core_module::QuantityElement quantity) {
                                          bloc_->add(RedeemNormalChangeQuantityEvent{quantity});
                                      }});
    quantity_->setFixedSize(150, core_module::kMinTouchTarget);
    quantityRow->addWidget(quantity_);
    quantityRow->addStretch(1);
    total_ = new QLabel;
    total_->setTextFormat(Qt::RichText);
    quantityRow->addWidget(total_);
    body()->addLayout(quantityRow);

    // Closes with the result false; show() awaits the dialog but passes no result on to its
    // caller.
    cancel_ = makePosDialogOutlineButton(s.cancel_t(), [this] { closeThen(QVariant(false)); });
    redeem_ = makePosDialogFilledButton(s.redeem(), [this] {
        auto redeeming = onRedeem();
        (void)redeeming;
    });
    cancel_->setFixedSize(68, core_module::kMinTouchTarget);
    redeem_->setFixedSize(75, core_module::kMinTouchTarget);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cancel_);
    buttons->addWidget(redeem_);
    body()->addLayout(buttons);
    (void)theme;

    // shown_ is still empty here, so this first call fills every part, chips included. It uses all
    // the widgets created above and has to stay behind them.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const RedeemNormalState& state) { render(state); });
}

// The order matters. The subscription goes first, so that no state is drawn on widgets being
// destroyed. quantity_ goes while bloc_ still exists, since its callback uses bloc_; left to the
// QWidget base, it would be deleted only after the members, bloc_ among them, are gone.
RedeemNormalDialog::~RedeemNormalDialog() {
    states_.cancel();
    delete quantity_;  // its focus loss on the way out reports to the bloc
    bloc_->close();
}

// Safe to call repeatedly with the same state: the plain labels are simply set again, while the
// total, the selector and the chips are touched only on a difference from shown_.
void RedeemNormalDialog::render(const RedeemNormalState& state) {
    const auto s = pos_module::PosTexts::current();
    const QString theme = redeemNormalTheme().name();
    customer_->setCustomer(state.customer, state.availablePoints);
    const auto& spu = state.item.spuData;
    name_->setText(spu && spu->name ? QString::fromStdString(*spu->name) : QString());
    // unitPrice() returns a temporary string and the view points into it. It lives until the end
    // of this statement, so the view must not be kept in a variable.
    price_->setText(core_module::formatCurrency(std::optional<std::string_view>(state.unitPrice())));
    unitPoints_->setText(
        QStringLiteral("%1: <b style=\"color:%2\">%3</b>").arg(s.points(), theme).arg(state.unitPoints()));
    // The visible text carries markup, so the accessible name is given separately as plain text.
    unitPoints_->setAccessibleName(QStringLiteral("%1: %2").arg(s.points()).arg(state.unitPoints()));
    // The total depends on the quantity, the matched SKU and the goods, so a change of customer or
    // points alone does not recompute it.
    const bool totalChanged = !shown_ || shown_->quantity != state.quantity ||
                              shown_->matchedSku != state.matchedSku || shown_->item != state.item;
    if (totalChanged) {
        total_->setText(QStringLiteral("%1: <b style=\"color:%2\">%3 </b>%4")
                            .arg(s.total(), theme)
                            .arg(state.totalPoints())
                            .arg(s.pts()));
        total_->setAccessibleName(
            QStringLiteral("%1: %2 %3").arg(s.total()).arg(state.totalPoints()).arg(s.pts()));
        // When the change came from the selector itself, the values already agree and it is not
        // disturbed. Otherwise it gets a whole new set of parameters, so the callback has to be
        // passed again.
        if (quantity_->params().quantity != state.quantity)
            quantity_->update(
                {.quantity = state.quantity, .onChanged = [this](core_module::QuantityElement quantity) {
                     bloc_->add(RedeemNormalChangeQuantityEvent{quantity});
                 }});
    }
    if (!shown_ || shown_->attributeGroups != state.attributeGroups ||
        shown_->selectedAttributes != state.selectedAttributes)
        rebuildChips(state);
    specification_->setVisible(!state.attributeGroups.empty());
    // Has to come last, since the comparisons above need the previous state.
    shown_ = state;
}

// Drops all rows and builds them anew from the state, so chips_ and the layout stay in step:
// chips_[g][i] is option i of group g.
void RedeemNormalDialog::rebuildChips(const RedeemNormalState& state) {
    while (auto* item = groupsColumn_->takeAt(0)) {
        // Deletion is put off to the event loop because a chip's own tap can lead to this rebuild,
        // and its handler may still be running. The layout item is deleted separately, as takeAt
        // hands it over and it does not own the widget.
        if (auto* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    chips_.clear();
    for (const auto& group : state.attributeGroups) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label =
            new QLabel(QString::fromStdString(group.attributeGroupName.value_or("")) + QStringLiteral(":"));
        label->setFixedWidth(80);
        line->addWidget(label, 0, Qt::AlignTop);
        auto* grid = new QGridLayout;
        grid->setSpacing(8);
        const int64_t groupId = group.attributeGroupId.value_or(0);
        const auto chosen = state.selectedAttributes.find(groupId);
        std::vector<QWidget*> chips;
        int index = 0;
        for (const auto& option : *group.attributeList) {
            // An option without an id compares unequal to any chosen id, so it is never shown as
            // chosen.
            const bool isChosen = chosen != state.selectedAttributes.end() && option.id == chosen->second;
            // Stays empty for an option without an id, as there would be nothing to select by.
            std::function<void()> onTap;
            if (option.id)
                onTap = [this, groupId, id = *option.id] {
                    bloc_->add(RedeemNormalSelectAttributeEvent{groupId, id});
                };
            auto* chip = redeemNormalChip(QString::fromStdString(option.name.value_or("")), isChosen,
                                          std::move(onTap));
            // Fills row by row: with five chips a row, index 7 lands in row 1, column 2.
            grid->addWidget(chip, index / kRedeemNormalChipsPerRow, index % kRedeemNormalChipsPerRow);
            chips.push_back(chip);
            ++index;
        }
        line->addLayout(grid);
        line->addStretch(1);
        groupsColumn_->addWidget(row);
        chips_.push_back(std::move(chips));
    }
}

QCoro::Task<> RedeemNormalDialog::onRedeem() {
    QPointer<RedeemNormalDialog> self(this);
    // Losing the focus makes the quantity selector report a value still being typed. The wait
    // below lets that event reach the bloc before the redeem event, which would otherwise work
    // with the old quantity.
    if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(std::chrono::milliseconds(100));
    co_await qCoro(timer).waitForTimeout();
    // The dialog can be closed during the wait; bloc_ may be touched only if it still exists.
    if (!self) co_return;
    bloc_->add(RedeemNormalRedeemEvent{});
}

QCoro::Task<> RedeemNormalDialog::selectMember() {
    QPointer<RedeemNormalDialog> self(this);
    // The callback holds a QPointer instead of this, so a member picked after the dialog is gone
    // is ignored.
    auto showing = SelectMemberDialog::show(false, [self](const data_module::MemberEntity& member, bool) {
        if (self) self->bloc().add(RedeemNormalUpdateCustomerEvent{member});
    });
    co_await std::move(showing);
}

// Without a registered navigator it completes at once and shows nothing.
QCoro::Task<> RedeemNormalDialog::show(std::optional<data_module::MemberEntity> customer,
                                       data_module::GoodsEntity goods, std::optional<int64_t> skuId) {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    auto shown = navigator->showDialog(
        [customer = std::move(customer), goods = std::move(goods), skuId]() -> QWidget* {
            auto bloc = std::make_unique<RedeemNormalBloc>();
            // The captures are const in this lambda, so the goods and customer are copied, not
            // moved, into the event. It is added before the dialog exists; its state is seen by
            // the first render if already emitted, else through the stream.
            bloc->add(RedeemNormalInitEvent{.item = goods, .skuId = skuId, .customer = customer});
            return new RedeemNormalDialog(std::move(bloc));
        });
    co_await std::move(shown);
}

}  // namespace pos_module
