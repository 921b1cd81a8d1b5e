/*
 * Shows the state of a goods specification bloc as one of three stacked pages and sends the
 * cashier's confirmation back to it as an event. The constructor builds the frame and draws the
 * current state, then passes later states to held_, which was given render() as its callback.
 * render() picks the page, and renderReady() either changes the stock text alone or clears the
 * ready page and builds it again from the state. The widgets hold no choice of their own that must
 * be carried over: what is drawn comes from the state, and built_ remembers which state that was.
 */
#include "pos_module/src/screen/goods/spec/goods_mul_spec_desktop_layout.h"
#include "core_module/src/design/box_style.h"
#include "pos_module/src/screen/goods/spec/goods_mul_spec_rows.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/goods/spec/goods_specification_bloc.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/clear_layout.h"

#include <QHBoxLayout>
#include <QLayoutItem>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;

// Written as alpha, red, green, blue. The style sheets below use name(), which drops the alpha;
// that changes nothing here, as these colours are opaque.
const QColor kMulSpecLightGrey = QColor::fromRgba(0xFFF5F6F8u);
const QColor kMulSpecGreyButton = QColor::fromRgba(0xFFD0D5DDu);
const QColor kMulSpecTipFill = QColor::fromRgba(0xFFFEECEBu);
const QColor kMulSpecTipText = QColor::fromRgba(0xFFE5484Du);

QString mulSpecText(const std::string& text) {
    return QString::fromStdString(text);
}

// Made to order wins over a known stock. While no stock is known the text is empty, and the label
// stays in place for the answer to come.
QString mulSpecStockText(const GoodsSpecificationDataSource& state) {
    const auto s = pos_module::PosTexts::current();
    if (state.isMadeToOrder) return s.made_to_order();
    if (!state.stock) return {};
    return s.stock() + QStringLiteral(": ") + state.stock->toString();
}

// Makes one chip without a parent; chipsRow() passes this function on for the chips of a row. The
// colours follow `selected` as it is now and not the button's checked state, so another choice
// gets its look when the page is built again.
QPushButton* mulSpecChip(const QString& text, bool selected) {
    auto* chip = new QPushButton(text);
    chip->setAccessibleName(text);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setCursor(Qt::PointingHandCursor);
    chip->setMinimumSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    const QString theme = R::color().theme.name();
    chip->setStyleSheet(selected
                            ? QStringLiteral("QPushButton { background: %1; color: white; border: 1px solid "
                                             "%1; border-radius: 4px; padding: 4px 12px; }")
                                  .arg(theme)
                            : QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid "
                                             "%1; border-radius: 4px; padding: 4px 12px; }")
                                  .arg(theme));
    return chip;
}

}  // namespace

// The bloc is kept by reference and has to outlive this widget. onClose may be empty, so it is
// tested at each call.
GoodsMulSpecDesktopLayout::GoodsMulSpecDesktopLayout(GoodsSpecificationBloc& bloc,
                                                     std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), bloc_(bloc), onClose_(std::move(onClose)) {
    const auto s = pos_module::PosTexts::current();
    core_module::styleWhiteCard(*this, QStringLiteral("GoodsMulSpecDesktopLayout"), 8);
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new core_module::CommonDialogHeader(s.select_product(), {.onClose = [this] {
                                                           if (onClose_) onClose_();
                                                       }});
    // told apart from the "Close" at the foot of the sheet, which does the same
    header->closeButton()->setAccessibleName(s.close_t() + QLatin1Char(' ') + s.select_product());
    column->addWidget(header);

    // The pages are picked by number, the View value cast to an index: loading first, then the
    // empty page, then the ready page. Adding them in another order, or changing the order of the
    // enumerators, would show the wrong page.
    stack_ = new QStackedLayout;
    // in its place before it takes its pages: a page added to a stack that has no widget yet is
    // shown as a window of its own, which takes the keyboard from the program's window
    column->addLayout(stack_);
    auto* loading = new QWidget;
    auto* loadingBox = new QVBoxLayout(loading);
    loadingBox->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    stack_->addWidget(loading);
    stack_->addWidget(new QWidget);  // the goods is not in the store: nothing to show
    readyPage_ = new QWidget;
    readyColumn_ = new QVBoxLayout(readyPage_);
    readyColumn_->setContentsMargins(24, 16, 24, 24);
    readyColumn_->setSpacing(12);
    stack_->addWidget(readyPage_);

    // The current state is drawn at once, so the dialog has its content without waiting for the
    // next state from the stream.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const GoodsSpecificationState& state) { held_.follow(state); });
}

GoodsMulSpecDesktopLayout::~GoodsMulSpecDesktopLayout() {
    // held_ is declared after states_ and so is destroyed before it. Cancelling here, while both
    // still exist, keeps the listener from calling a held_ that is gone.
    states_.cancel();
}

void GoodsMulSpecDesktopLayout::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Tells held_ that the widget is now on screen, after the base class has handled the event.
    held_.shown();
}

void GoodsMulSpecDesktopLayout::render(const GoodsSpecificationState& state) {
    view_ = goodsSpecificationViewOf(state);
    // std::get throws if the state holds another type, so the ready view must go with a
    // GoodsSpecificationDataSource. The page is filled before it is brought to the front.
    if (view_ == View::ready) renderReady(std::get<GoodsSpecificationDataSource>(state));
    stack_->setCurrentIndex(static_cast<int>(view_));
}

// The test puts the new stock into the state drawn last and compares the result with the new
// state. If they are equal, nothing but the stock can differ. A stock arriving as 12.5 with the
// same choices changes one label and leaves the chips and the scroll position alone; a quantity
// going from 1 to 2 fails the test and rebuilds the page.
void GoodsMulSpecDesktopLayout::renderReady(const GoodsSpecificationDataSource& state) {
    // the stock's answer comes after the choices are drawn: only its text changes
    if (built_ && stockText_ && built_->copyWith({.stock = state.stock}) == state) {
        stockText_->setText(mulSpecStockText(state));
        // Remembered here too, or the next state would be compared with one that is no longer on
        // screen.
        built_ = state;
        return;
    }
    built_ = state;
    const auto s = pos_module::PosTexts::current();
    // stockText_ belongs to the old rows and is stale from here until productHeader() sets it
    // again, so each full build has to go through productHeader().
    clearLayoutNow(readyColumn_);
    readyColumn_->addWidget(productHeader(state));
    if (!state.isEffective) {
        auto* tip = new core_module::TextView(s.the_item_is_off_the_shelves_or_has_been_deleted(),
                                              R::style().bodySmall.withColor(kMulSpecTipText));
        tip->setObjectName(QStringLiteral("InvalidSkuTip"));
        // Lets the background of the style sheet be painted on a plain widget. The rule names the
        // object, so it does not spread to other widgets.
        tip->setAttribute(Qt::WA_StyledBackground);
        tip->setStyleSheet(
            QStringLiteral("#InvalidSkuTip { background: %1; padding: 6px; }").arg(kMulSpecTipFill.name()));
        readyColumn_->addWidget(tip);
    }
    readyColumn_->addWidget(new core_module::TextView(s.specification_t(), R::style().bodyMedium.bold()));

    // The chip rows and the quantity share one scroll area. With many attributes they scroll
    // inside its 230 pixels, while the product header above and the buttons below stay in view.
    auto* section = new QWidget;
    auto* sectionColumn = new QVBoxLayout(section);
    sectionColumn->setSpacing(8);
    for (const auto& row : goodsSpecChipRows(state, bloc_)) sectionColumn->addWidget(chipsRow(row));
    sectionColumn->addWidget(quantityRow(state));
    auto* box = new QScrollArea;
    box->setObjectName(QStringLiteral("goodsMulSpecSection"));
    // The section follows the width of the area, which gives the chips their room.
    box->setWidgetResizable(true);
    box->setWidget(section);
    box->setMaximumHeight(230);
    box->setStyleSheet(QStringLiteral("#goodsMulSpecSection { border: 1px solid %1; border-radius: 6px; }")
                           .arg(kMulSpecGreyButton.name()));
    readyColumn_->addWidget(box);
    readyColumn_->addWidget(buttons(state.isEffective));
}

// Besides returning the card it points stockText_ at the new stock label, which the short way in
// renderReady() writes to later.
QWidget* GoodsMulSpecDesktopLayout::productHeader(const GoodsSpecificationDataSource& state) {
    const auto& info = state.info;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("goodsMulSpecHeader"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#goodsMulSpecHeader { background: %1; border-radius: 8px; }")
                            .arg(kMulSpecLightGrey.name()));
    auto* row = new QHBoxLayout(card);
    core_module::NetworkImageOptions imageOptions;
    imageOptions.fit = core_module::ImageFit::contain;
    imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
    auto* picture = core_module::ImageUtils::networkImage(mulSpecText(info.mainImg), imageOptions, card);
    picture->setObjectName(QStringLiteral("goodsMulSpecImage"));
    picture->setFixedSize(72, 72);
    row->addWidget(picture, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    row->addLayout(column, 1);
    auto* name = new core_module::TextView(mulSpecText(info.name), R::style().bodyMedium.bold());
    name->setObjectName(QStringLiteral("goodsMulSpecName"));
    name->setMaxLines(6);
    column->addWidget(name);
    // The labels follow the order of the desktop grid's tags: gift, bundle, add-on, pre-sale,
    // price drop. A goods with none of them gets no label row.
    if (info.isGiftPurchase || info.isBundle || info.isAddOn || info.isPresale || info.isPriceDrop) {
        auto* labels = new QHBoxLayout;
        if (info.isGiftPurchase) labels->addWidget(new GiftLabel);
        if (info.isBundle) labels->addWidget(new BundleLabel);
        if (info.isAddOn) labels->addWidget(new AddOnLabel);
        if (info.isPresale) labels->addWidget(new PreSaleLabel);
        if (info.isPriceDrop)
            labels->addWidget(new PriceDropLabel({.rate = info.priceDropDiscountRate.value_or(0)}));
        labels->addStretch(1);
        column->addLayout(labels);
    }
    auto* bottom = new QHBoxLayout;
    auto* price = new core_module::TextView(goodsSpecPriceText(info),
                                            R::style().bodyMedium.withColor(R::color().theme));
    price->setObjectName(QStringLiteral("goodsMulSpecPrice"));
    auto* stock =
        new core_module::TextView(mulSpecStockText(state), R::style().bodySmall.withColor(R::color().text2));
    stock->setObjectName(QStringLiteral("goodsMulSpecStock"));
    stockText_ = stock;
    bottom->addWidget(price);
    bottom->addStretch(1);
    bottom->addWidget(stock);
    column->addLayout(bottom);
    return card;
}

// The title has the same fixed width of 96 as in quantityRow(), so the chips and the quantity
// selector start at one line. It is aligned to the top to stay beside the first chips when they
// take more height than the title.
QWidget* GoodsMulSpecDesktopLayout::chipsRow(const GoodsSpecChipRow& chips) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 0, 8, 0);
    auto* title = new core_module::TextView(chips.title, R::style().bodySmall);
    title->setFixedWidth(96);
    line->addWidget(title, 0, Qt::AlignTop);
    line->addWidget(goodsSpecChipFlow(chips, &mulSpecChip), 1);
    return row;
}

QWidget* GoodsMulSpecDesktopLayout::quantityRow(const GoodsSpecificationDataSource& state) {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(8, 0, 8, 8);
    auto* title = new core_module::TextView(pos_module::PosTexts::current().quantity_t() + QLatin1Char(':'),
                                            R::style().bodySmall);
    title->setFixedWidth(96);
    line->addWidget(title);
    // The selector is made from the state and the bloc, so like the chips it is replaced on a full
    // build.
    line->addWidget(goodsSpecQuantitySelector(state, bloc_));
    line->addStretch(1);
    return row;
}

// `effective` sets nothing but the colour of Confirm: true gives the theme colour, false the grey.
// Both buttons are made again on each full build, which is how the colour follows the choice.
QWidget* GoodsMulSpecDesktopLayout::buttons(bool effective) {
    const auto s = pos_module::PosTexts::current();
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->addStretch(1);
    // Close goes straight to onClose_ and tells the bloc nothing, while Confirm just adds an event
    // to the bloc and does not close the dialog itself.
    auto* close = new core_module::TWOutlineButton(
        new core_module::TextView(s.close_t(), R::style().bodyMedium), {.onTap =
                                                                            [this] {
                                                                                if (onClose_) onClose_();
                                                                            },
                                                                        .height = 40,
                                                                        .width = 120});
    close->setAccessibleName(s.close_t());
    line->addWidget(close);
    // grey while no SKU answers the choice, yet a tap still confirms and shows why it fails
    auto* confirm = new core_module::TWElevatedButton(
        new core_module::TextView(s.confirm_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { bloc_.add(GoodsSpecificationConfirmEvent{}); },
         .height = 40,
         .width = 120,
         .color = effective ? R::color().theme : kMulSpecGreyButton});
    confirm->setObjectName(QStringLiteral("goodsMulSpecConfirm"));
    confirm->setAccessibleName(s.confirm_t());
    line->addWidget(confirm);
    line->addStretch(1);
    return row;
}

}  // namespace pos_module
