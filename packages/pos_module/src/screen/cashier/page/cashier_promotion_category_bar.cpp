/*
 * Shows one row of chips over the goods bloc and turns taps into bloc events. The bar keeps a copy
 * of the bloc's latest state, and a new state, a changed width or a switched view all lead to
 * rebuild(), which discards the row's widgets and makes new ones from that copy. Tapping a chip
 * does not move the highlight by itself: choose() only adds an event, and the row follows once a
 * state comes back through render(). Which view is open is known only here, in promotionView_, so
 * it outlasts rebuilds.
 */
#include "pos_module/src/screen/cashier/page/cashier_promotion_category_bar.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace pos_module {
namespace {

using core_module::R;

// Style sheets read #AARRGGBB, so the alpha survives. Plain name() would drop it, and a fully
// transparent background would come out opaque.
QString chipBarColor(const QColor& color) {
    return color.name(QColor::HexArgb);
}

QLabel* chipBarLabel(const QString& text, bool chosen) {
    auto* label = new QLabel(text);
    const QColor text1 = chosen ? R::color().theme : R::color().text1;
    const QColor background = chosen ? R::color().theme8 : R::color().transparent;
    label->setStyleSheet(
        QStringLiteral("QLabel { font-size: 14px; color: %1; background: %2; border-radius: 6px;"
                       " padding: 4px 8px; font-weight: %3; }")
            .arg(chipBarColor(text1), chipBarColor(background),
                 chosen ? QStringLiteral("600") : QStringLiteral("400")));
    return label;
}

zu_devora_zar::SingleGestureDetector* chipBarButton(QWidget* content, const QString& name, QWidget* parent) {
    auto* button = new zu_devora_zar::SingleGestureDetector(parent);
    button->setChild(content);
    button->setAccessibleName(name);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The kinds are wrapped as qlonglong so that isChosen() and choose() can read them back with
// toLongLong().
QList<CashierPromotionCategoryBar::Chip> promotionKindChips() {
    const auto texts = pos_module::PosTexts::current();
    return {{texts.all(), QVariant::fromValue<qlonglong>(goods_promotion::any)},
            {texts.price_drop(), QVariant::fromValue<qlonglong>(goods_promotion::priceDrop)},
            {texts.bundle_sale(), QVariant::fromValue<qlonglong>(goods_promotion::bundle)},
            {texts.add_on_purchases(), QVariant::fromValue<qlonglong>(goods_promotion::addOn)},
            {texts.free_gift(), QVariant::fromValue<qlonglong>(goods_promotion::gift)},
            {texts.pre_sale(), QVariant::fromValue<qlonglong>(goods_promotion::preSale)}};
}

}  // namespace

CashierPromotionCategoryBar::CashierPromotionCategoryBar(GoodsListBloc& bloc, Params params, QWidget* parent)
    : QWidget(parent), bloc_(bloc), params_(std::move(params)), state_(bloc.state()) {
    // Must come before rebuild(), which measures chips with this function; calling an empty
    // std::function throws.
    if (!params_.textWidth) params_.textWidth = defaultChipTextWidth();
    setFixedHeight(kHeight);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(12, 0, 12, 0);
    row_->setSpacing(4);
    // The stream only brings later states. The first row is built below from the state copied in
    // the initializer list.
    states_ = bloc.stream().listen([this](const GoodsListState& state) { render(state); });
    rebuild();
}

CashierPromotionCategoryBar::~CashierPromotionCategoryBar() {
    // The listener captures this, so it must not run once the bar is gone.
    states_.cancel();
}

void CashierPromotionCategoryBar::render(const GoodsListState& state) {
    state_ = state;
    rebuild();
}

void CashierPromotionCategoryBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The number of chips that fit depends on the width alone, so other resizes keep the row. The
    // constructor builds before a parent layout has set the width, and this corrects that first
    // guess.
    if (event->size().width() != builtWidth_) rebuild();
}

void CashierPromotionCategoryBar::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, Qt::white, 8);
}

bool CashierPromotionCategoryBar::isChosen(const Chip& chip) const {
    // With no promotion set in the state, no kind is highlighted. Category ids are compared as
    // text, the form in which rebuild() stores them.
    if (promotionView_) return state_.promotion && chip.value.toLongLong() == *state_.promotion;
    return chip.value.toString().toStdString() == state_.firstlyCategoryId;
}

void CashierPromotionCategoryBar::choose(const Chip& chip) {
    if (promotionView_)
        bloc_.add(GoodsListSelectedPromotion{chip.value.toLongLong()});
    else
        bloc_.add(GoodsListSelectedCategory{chip.value.toString().toStdString()});
}

// Flips the flag first, because rebuild() and isChosen() read it. Both directions send category
// "-1" and either set the promotion to any or clear it, so a choice made in one view is not
// carried into the other. The rebuild at the end still uses the old state_; the highlight is
// corrected when the bloc's next state arrives.
void CashierPromotionCategoryBar::switchView() {
    promotionView_ = !promotionView_;
    if (promotionView_) {
        bloc_.add(GoodsListSyncRunningActivityGoodsEvent{});
        bloc_.add(GoodsListAppFilter{.categoryId = "-1", .promotion = goods_promotion::any});
    } else {
        bloc_.add(GoodsListAppFilter{.categoryId = "-1", .promotion = std::nullopt});
    }
    rebuild();
}

QWidget* CashierPromotionCategoryBar::buildChip(const Chip& chip, bool chosen) {
    auto* button = chipBarButton(chipBarLabel(chip.name, chosen), chip.name, this);
    // The chip is captured by value, since the reference points into chips_, which the next
    // rebuild clears while the old button may still exist.
    button->setOnTap([this, chip] { choose(chip); });
    chipButtons_.push_back(button);
    return button;
}

void CashierPromotionCategoryBar::rebuild() {
    for (auto* widget : built_) {
        row_->removeWidget(widget);
        // Deletion is deferred because switchView() runs inside the tap handler of the very button
        // being replaced; deleting it here would destroy the running handler. Hiding keeps the old
        // widgets from showing beside the new ones until then.
        widget->hide();
        widget->deleteLater();
    }
    // Both lists drop their pointers before the deferred deletes run. What remains in the layout
    // afterwards is the stretch, which is no widget and can be deleted directly.
    built_.clear();
    chipButtons_.clear();
    while (row_->count() > 0) delete row_->takeAt(0);
    builtWidth_ = width();

    const auto texts = pos_module::PosTexts::current();
    chips_.clear();
    if (promotionView_) {
        chips_ = promotionKindChips();
    } else {
        for (const auto& node : state_.categories)
            chips_.push_back({QString::fromStdString(node.name.value_or(std::string())),
                              QString::fromStdString(node.id.value_or(std::string()))});
    }

    QLabel* viewLabel = nullptr;
    if (promotionView_) {
        viewLabel = new QLabel(texts.categories());
        viewLabel->setStyleSheet(
            QStringLiteral("QLabel { font-size: 14px; color: %1; padding: 4px 10px; border: 1px solid %2;"
                           " border-radius: 6px; }")
                .arg(chipBarColor(R::color().text1), chipBarColor(R::color().moduleGray)));
    } else {
        // the promotion view's picture button, drawn from the theme's colours
        viewLabel = new QLabel(texts.promotion());
        viewLabel->setStyleSheet(
            QStringLiteral("QLabel { font-size: 13px; font-weight: 600; color: white; padding: 4px 12px;"
                           " border-radius: 6px; background: qlineargradient(x1:0, y1:0, x2:1, y2:0,"
                           " stop:0 %1, stop:1 %2); }")
                .arg(chipBarColor(R::color().preSale500), chipBarColor(QColor(0xFF, 0x8A, 0x3D))));
    }
    // named for the view it opens, all the promotions: the cart has an action "Promotion" of its own,
    // which some languages write as their word for "Promotions"
    viewButton_ =
        chipBarButton(viewLabel, promotionView_ ? texts.categories() : texts.all_promotions(), this);
    viewButton_->setOnTap([this] { switchView(); });
    row_->addWidget(viewButton_);
    built_.push_back(viewButton_);

    QStringList names;
    for (const auto& chip : chips_) names << chip.name;
    const auto view = promotionView_ ? ChipBarView::promotion : ChipBarView::category;
    // Room for "More" is set aside even if every chip would fit. For example, in the category view
    // with width 400, "More" 30 wide and five chips of 50: 400 - 30 - 58 leaves 312, each chip
    // takes 50 + 20, and the fifth would bring the rest from 32 to -38, so four are shown.
    shown_ = fittingChipCount(width(), names, view, texts.more(), params_.textWidth);
    for (int index = 0; index < shown_; ++index) {
        auto* chip = buildChip(chips_[index], isChosen(chips_[index]));
        row_->addWidget(chip);
        built_.push_back(chip);
    }
    row_->addStretch(1);
    // Reset before the early return, or moreMenu() would hand out the previous build's deleted
    // menu when all chips fit.
    more_ = nullptr;
    if (shown_ >= chips_.size()) return;

    QList<core_module::PavuSelector> items;
    for (const auto& chip : chips_.mid(shown_)) items.push_back({chip.name, chip.value});
    // The chosen value is passed on even when its chip stands in the row and is not among the
    // items. It stays empty if the promotion view has no kind set.
    std::optional<QVariant> current;
    if (promotionView_) {
        if (state_.promotion) current = QVariant::fromValue<qlonglong>(*state_.promotion);
    } else {
        current = QString::fromStdString(state_.firstlyCategoryId);
    }
    auto* moreLabel = new QLabel(texts.more() + QStringLiteral("  \u25BE"));
    moreLabel->setStyleSheet(QStringLiteral("QLabel { font-size: 14px; color: %1; padding: 4px 8px; }")
                                 .arg(chipBarColor(R::color().text1)));
    moreLabel->setAccessibleName(texts.more());
    more_ = new core_module::PavuInputDropMenu({.items = items,
                                                .value = current,
                                                .onChanged =
                                                    [this](const core_module::PavuSelector& option) {
                                                        // A pick becomes a Chip again and takes the same
                                                        // path as a tap.
                                                        choose({option.label, option.value});
                                                    },
                                                .child = moreLabel,
                                                .menuWidth = kMoreMenuWidth},
                                               this);
    more_->setAccessibleName(texts.more());
    row_->addWidget(more_);
    built_.push_back(more_);
}

}  // namespace pos_module
