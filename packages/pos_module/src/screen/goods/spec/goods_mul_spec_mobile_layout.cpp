/*
 * Draws the specification chooser for narrow windows from the bloc's state and sends the cashier's
 * choices back to the bloc as events. The choice itself is not kept in the widget: a tap adds an
 * event, the bloc emits a new state, and render rebuilds the ready page and the bottom buttons
 * from it. Later states arrive through held_, which keeps the latest one while the layout is
 * hidden and gives it to render from showEvent. Serial numbers take a longer way, through a picker
 * awaited in selectSerials, which checks alive_ before it touches the widget again.
 */
#include "pos_module/src/screen/goods/spec/goods_mul_spec_mobile_layout.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_rows.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/goods/spec/goods_specification_bloc.h"
#include "pos_module/src/screen/serial_selector/serial_selector_page.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/clear_layout.h"

#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

QString mobileSpecText(const std::string& text) {
    return QString::fromStdString(text);
}

// The look is fixed when the chip is made: white on the theme colour if chosen, the theme colour
// on white if not. A click flips the checked flag at once but not the colours, which follow when
// the next state rebuilds the chips.
QPushButton* mobileSpecChip(const QString& text, bool selected) {
    auto* chip = new QPushButton(text);
    chip->setAccessibleName(text);
    chip->setCheckable(true);
    chip->setChecked(selected);
    // Both sides get the minimum, so a value of one letter is still wide enough to tap.
    chip->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    const QString theme = R::color().theme.name();
    // %1 is the background, %2 the text and %3 the border. The border takes the theme colour in
    // both cases, so a chip that is not chosen still stands out on a white page.
    chip->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 4px; "
                       "padding: 6px 12px; }")
            .arg(selected ? theme : QStringLiteral("white"), selected ? QStringLiteral("white") : theme,
                 theme));
    return chip;
}

QWidget* mobileSpecChips(const GoodsSpecChipRow& row) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new core_module::TextView(row.title, R::style().bodySmall.bold()));
    // The flow takes a plain function pointer, so mobileSpecChip cannot carry state of its own;
    // whatever a chip needs must come through its text and its selected flag.
    column->addWidget(goodsSpecChipFlow(row, &mobileSpecChip));
    return box;
}

}  // namespace

GoodsMulSpecMobileLayout::GoodsMulSpecMobileLayout(GoodsSpecificationBloc& bloc, Params params,
                                                   QWidget* parent)
    : QWidget(parent), bloc_(bloc), params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("GoodsMulSpecMobileLayout"));
    // Filled in once here, so selectSerials can call the picker without testing it.
    if (!params_.pickSerials) params_.pickSerials = &showSerialSelectorPage;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core_module::PavuAppBar({.title = s.select_item()}));

    stack_ = new QStackedLayout;
    // in its place before it takes its pages: a page added to a stack that has no widget yet is
    // shown as a window of its own, which takes the keyboard from the program's window
    column->addLayout(stack_, 1);
    auto* loading = new QWidget;
    (new QVBoxLayout(loading))->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    // The pages go in as 0 loading, 1 goods missing, 2 ready. render casts view_ to the index, so
    // this order has to match the values of View.
    stack_->addWidget(loading);
    stack_->addWidget(new QWidget);  // the goods is not in the store
    auto* ready = new QWidget;
    readyColumn_ = new QVBoxLayout(ready);
    readyColumn_->setContentsMargins(16, 12, 16, 12);
    readyColumn_->setSpacing(12);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the width of the scroll area, which lets the chips wrap to the window
    // instead of running off to the side.
    scroll->setWidgetResizable(true);
    scroll->setWidget(ready);
    stack_->addWidget(scroll);

    // The bar sits below the stack and outside the scroll area, so it stays in place while the
    // page scrolls. The bar and its layout live as long as the page; only confirm_ inside it is
    // replaced.
    bottomBar_ = new QWidget;
    bottomBar_->setObjectName(QStringLiteral("goodsMulSpecBottomBar"));
    auto* bar = new QHBoxLayout(bottomBar_);
    bar->setContentsMargins(16, 8, 16, 8);
    column->addWidget(bottomBar_);

    // The current state is drawn at once, even though the layout is not shown yet; only the states
    // that come after it pass through held_ and may be kept back.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const GoodsSpecificationState& state) { held_.follow(state); });
}

GoodsMulSpecMobileLayout::~GoodsMulSpecMobileLayout() {
    *alive_ = false;
    states_.cancel();
}

void GoodsMulSpecMobileLayout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Draws the state that came in while the layout was hidden, if there was one. Without this
    // call the page would go on showing the choice as it was before it was hidden.
    held_.shown();
}

void GoodsMulSpecMobileLayout::render(const GoodsSpecificationState& state) {
    view_ = goodsSpecificationViewOf(state);
    // The ready page is filled before the stack turns to it, so old content does not appear first.
    // std::get throws for any other kind of state, so View::ready must be given for a data source
    // only.
    if (view_ == View::ready) renderReady(std::get<GoodsSpecificationDataSource>(state));
    stack_->setCurrentIndex(static_cast<int>(view_));
    // the bar stays empty until a goods is shown; grey while no SKU answers the choice
    if (confirm_) {
        // a tap may still be running inside it
        confirm_->hide();
        // Taking the parent away also takes the widget out of the bar's layout, which leaves room
        // for the new buttons. The delete waits for the event loop, because the button whose
        // handler led here may be a child of this widget.
        confirm_->setParent(nullptr);
        confirm_->deleteLater();
        confirm_ = nullptr;
    }
    const auto* ready = std::get_if<GoodsSpecificationDataSource>(&state);
    // The old buttons are gone by this point, so a state without a goods leaves no Confirm behind
    // from an earlier one.
    if (!ready) return;
    const auto s = pos_module::PosTexts::current();
    // One container holds both buttons, so the next render has a single widget to remove.
    confirm_ = new QWidget;
    auto* buttons = new QHBoxLayout(confirm_);
    buttons->setContentsMargins(0, 0, 0, 0);
    auto* cancel = new core_module::TWOutlineButton(
        new core_module::TextView(s.cancel_t(), R::style().bodyMedium), {.onTap =
                                                                             [this] {
                                                                                 if (params_.onClose)
                                                                                     params_.onClose();
                                                                             },
                                                                         .height = 44});
    cancel->setAccessibleName(s.cancel_t());
    buttons->addWidget(cancel, 1);
    // light grey while no SKU answers the choice, yet a tap still asks and shows why it fails
    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(s.add_to_cart(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { bloc_.add(GoodsSpecificationConfirmEvent{}); },
         .height = 44,
         .color = ready->isEffective ? R::color().theme : QColor::fromRgba(0xFFD0D5DDu)});
    confirm->setObjectName(QStringLiteral("goodsMulSpecConfirm"));
    confirm->setAccessibleName(s.add_to_cart());
    buttons->addWidget(confirm, 1);
    // The cast relies on the constructor having given the bar a QHBoxLayout; a change of layout
    // there needs a change here.
    static_cast<QHBoxLayout*>(bottomBar_->layout())->addWidget(confirm_, 1);
}

void GoodsMulSpecMobileLayout::renderReady(const GoodsSpecificationDataSource& state) {
    const auto s = pos_module::PosTexts::current();
    // The whole column is emptied and built again for each ready state, so no pointer to a widget
    // in it may be kept from one render to the next.
    clearLayoutNow(readyColumn_);
    auto* name = new core_module::TextView(mobileSpecText(state.info.name), R::style().bodyMedium.bold());
    name->setObjectName(QStringLiteral("goodsMulSpecName"));
    readyColumn_->addWidget(name);
    const QString price = goodsSpecPriceText(state.info);
    // Made-to-order goods show a label in place of a figure. Otherwise the label is followed by
    // the number, or by "--" while the stock is unknown: with a price of "12.5/pcs" and a stock of
    // 8, the line is the price, three spaces, the stock label and ": 8".
    QString stock = state.isMadeToOrder ? s.made_to_order()
                                        : s.stock() + QStringLiteral(": ") +
                                              (state.stock ? state.stock->toString() : QStringLiteral("--"));
    auto* figures =
        new core_module::TextView(price + (stock.isEmpty() ? QString() : QStringLiteral("   ") + stock),
                                  R::style().bodySmall.withColor(R::color().theme));
    figures->setObjectName(QStringLiteral("goodsMulSpecPrice"));
    readyColumn_->addWidget(figures);
    // The same flag greys the Confirm button in render, so the tip and the grey button come and go
    // together.
    if (!state.isEffective) {
        auto* tip = new core_module::TextView(s.the_item_is_off_the_shelves_or_has_been_deleted(),
                                              R::style().bodySmall.withColor(QColor::fromRgba(0xFFE5484Du)));
        tip->setObjectName(QStringLiteral("InvalidSkuTip"));
        readyColumn_->addWidget(tip);
    }
    readyColumn_->addWidget(new core_module::TextView(s.specification_t(), R::style().bodyMedium.bold()));
    // Serial-tracked goods are chosen by their numbers, so they get neither chips nor a quantity
    // selector; the count follows from the serials picked.
    if (state.isSerial) {
        readyColumn_->addWidget(serialSection(state));
    } else {
        for (const auto& row : goodsSpecChipRows(state, bloc_)) readyColumn_->addWidget(mobileSpecChips(row));
        auto* quantity = goodsSpecQuantitySelector(state, bloc_);
        quantity->setObjectName(QStringLiteral("goodsMulSpecQuantity"));
        readyColumn_->addWidget(quantity, 0, Qt::AlignLeft);
    }
    if (!state.preSaleItems.empty()) readyColumn_->addWidget(presaleSection(state));
    // Takes up the spare height, so that a short page keeps its rows together at the top.
    readyColumn_->addStretch(1);
}

QWidget* GoodsMulSpecMobileLayout::serialSection(const GoodsSpecificationDataSource& state) {
    const auto s = pos_module::PosTexts::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("goodsMulSpecSerials"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* head = new QHBoxLayout;
    head->addWidget(
        new core_module::TextView(s.serial_no1() + QLatin1Char(':'), R::style().bodySmall.bold()));
    head->addStretch(1);
    // The count is added only when there is one: three chosen serials give the label followed by
    // "(3)", none gives the label alone.
    const QString pickText = state.serials.empty()
                                 ? s.please_select()
                                 : QStringLiteral("%1(%2)").arg(s.please_select()).arg(state.serials.size());
    auto* pick = new QPushButton(pickText);
    pick->setObjectName(QStringLiteral("goodsMulSpecPickSerials"));
    pick->setAccessibleName(pickText);
    pick->setFlat(true);
    pick->setIcon(
        QIcon(QDir(core_module::ImageUtils::assetFolder()).filePath(QStringLiteral("images/add.svg"))));
    // The local only receives the returned task. The coroutine runs on after this handler has
    // ended, which is why selectSerials has to guard itself against the widget being gone.
    connect(pick, &QPushButton::clicked, this, [this] { auto picking = selectSerials(); });
    head->addWidget(pick);
    column->addLayout(head);
    for (const auto& serial : state.serials) {
        // the whole row deletes its number
        auto* remove = new QPushButton(mobileSpecText(serial));
        remove->setObjectName(QStringLiteral("goodsMulSpecDeleteSerial"));
        remove->setAccessibleName(s.delete_() + QLatin1Char(' ') + mobileSpecText(serial));
        remove->setFlat(true);
        remove->setLayoutDirection(Qt::RightToLeft);  // the trash icon at the right edge
        remove->setIcon(
            QIcon(QDir(core_module::ImageUtils::assetFolder()).filePath(QStringLiteral("images/trash.svg"))));
        remove->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 0; }"));
        // The serial is captured by value, since the state it comes from is replaced by later ones
        // while the row waits for a click.
        connect(remove, &QPushButton::clicked, this,
                [this, serial] { bloc_.add(GoodsSpecificationDeleteSerial{serial}); });
        column->addWidget(remove);
    }
    return box;
}

QWidget* GoodsMulSpecMobileLayout::presaleSection(const GoodsSpecificationDataSource& state) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("goodsMulSpecPresale"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    const auto s = pos_module::PosTexts::current();
    column->addWidget(
        new core_module::TextView(s.promotion() + QLatin1Char(':'), R::style().bodySmall.bold()));
    auto* notice = new core_module::TextView(s.pre_sale_and_regular_items_cannot_be_purchased_together(),
                                             R::style().bodySmall.withColor(R::color().text2));
    column->addWidget(notice);
    for (const auto& [ticked, line] : state.preSaleItems) {
        const QString label =
            mobileSpecText(line.specificationAttribute.empty() ? line.name : line.specificationAttribute);
        // the row toggles; the check box only shows the flag
        auto* row = new QPushButton;
        row->setObjectName(QStringLiteral("goodsMulSpecPresaleRow"));
        row->setAccessibleName(label);
        row->setFlat(true);
        auto* rowLine = new QHBoxLayout(row);
        rowLine->setContentsMargins(0, 4, 0, 4);
        auto* text = new core_module::TextView(label, R::style().bodySmall);
        text->setMaxLines(2);
        // Lets a press on the text pass through to the button beneath it; otherwise the label
        // would cover most of the row and take the press itself.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        rowLine->addWidget(text, 1);
        // Drawn from the state alone. A click sends the toggle event, and the box changes when the
        // resulting state rebuilds the section.
        auto* check = new core_module::PavuCheckbox(ticked);
        check->setAttribute(Qt::WA_TransparentForMouseEvents);
        rowLine->addWidget(check);
        row->setMinimumHeight(36);
        const int64_t skuId = line.skuId;
        connect(row, &QPushButton::clicked, this,
                [this, skuId] { bloc_.add(GoodsSpecificationTogglePresaleItem{skuId}); });
        column->addWidget(row);
    }
    return box;
}

QCoro::Task<> GoodsMulSpecMobileLayout::selectSerials() {
    // The coroutine holds its own share of the flag, so it can still be read after the widget has
    // been deleted during the wait.
    const auto alive = alive_;
    const auto* ready = std::get_if<GoodsSpecificationDataSource>(&bloc_.state());
    if (!ready) co_return;
    auto query = std::make_shared<SerialSelectorQuerySpu>();
    query->goodsId = bloc_.goodsId();
    // The serials are copied into the query now, because ready points into the bloc's current
    // state and must not be used after the wait.
    query->preselectedSerials = ready->serials;
    query->requireOnSale = true;
    auto picking = params_.pickSerials(std::move(query));
    auto lines = co_await std::move(picking);
    // The flag is tested first, since bloc_ below is a member of a widget that may be gone. No
    // answer means the picker was closed, and the serials chosen before stay as they are.
    if (!*alive || !lines) co_return;
    bloc_.add(GoodsSpecificationSerials{std::move(*lines)});
}

}  // namespace pos_module
