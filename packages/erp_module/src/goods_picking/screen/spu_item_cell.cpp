#include "erp_module/src/goods_picking/screen/spu_item_cell.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kSpuItemCellImage = 80;
constexpr int kSpuItemCellAddSize = 26;
constexpr int kSpuItemCellTapSize = 40;

QString spuItemCellMoney(const std::string& amount) {
    return core_module::MoneyFormatter::format(std::string_view(amount), {.digitsFlag = false});
}

}  // namespace

QString SpuItemCell::priceText(const SpuItem& spuItem) {
    const std::string& min = spuItem.minPrice;
    const std::string& max = spuItem.maxPrice;
    if (!min.empty() &&
        core_module::compare(core_module::parseDecimalOrZero(min), core_module::parseDecimalOrZero(max)) == 0)
        return spuItemCellMoney(min);
    if (!min.empty() && !max.empty())
        return spuItemCellMoney(min) + QStringLiteral("-") + spuItemCellMoney(max);
    return spuItemCellMoney(min.empty() ? max : min);
}

SpuItemCell::SpuItemCell(SpuItem spuItem, Params params, QWidget* parent)
    : QWidget(parent), spuItem_(std::move(spuItem)), params_(std::move(params)) {
    setObjectName(QStringLiteral("SpuItemCell"));
    const auto& colors = core_module::R::color();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("spuItemCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#spuItemCard { background: white; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    image_ = core_module::ImageUtils::networkImage(
        QString::fromStdString(spuItem_.mainImg), {.radius = 6,
                                                   .fit = core_module::ImageFit::contain,
                                                   .height = kSpuItemCellImage,
                                                   .placeholder = QStringLiteral("images/img_no proudct.svg"),
                                                   .width = kSpuItemCellImage});
    row->addWidget(image_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    name_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium.bold());
    name_->setMaxLines(4);
    column->addWidget(name_);
    stock_ = new core_module::TextView(QString(), core_module::R::style().bodySmall.withColor(colors.text2));
    column->addWidget(stock_);
    auto* bottom = new QHBoxLayout;
    price_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium.bold().withColor(
                                                      core_module::R::colorThemeExtension().colors->theme));
    bottom->addWidget(price_, 1);
    control_ = new QHBoxLayout;
    control_->setContentsMargins(0, 0, 0, 0);
    bottom->addLayout(control_);
    column->addLayout(bottom);
    row->addLayout(column, 1);

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setOnTap([this] {
        if (params_.onTapInfo) params_.onTapInfo(spuItem_);
    });
    tap_ = tap;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
    renderTexts();
    renderControl();
}

SpuItemCell::~SpuItemCell() {
    // a focused field reports on its way out; nobody hears it now
    params_ = {};
    delete selector_.data();
}

QWidget* SpuItemCell::addButton() const {
    return add_;
}

GoodsQuantitySelector* SpuItemCell::quantitySelector() const {
    return selector_;
}

QWidget* SpuItemCell::selectLabel() const {
    return select_;
}

QLabel* SpuItemCell::badge() const {
    return badge_;
}

void SpuItemCell::setSpuItem(SpuItem spuItem) {
    spuItem_ = std::move(spuItem);
    renderTexts();
    renderControl();
}

void SpuItemCell::renderTexts() {
    const core_module::S s;
    name_->setText(QString::fromStdString(spuItem_.name));
    stock_->setText(s.inventory() + QStringLiteral(":") + spuItem_.stock.toString() + QLatin1Char(' ') +
                    QString::fromStdString(spuItem_.goodUnitName));
    price_->setText(priceText(spuItem_));
    tap_->setAccessibleName(QString::fromStdString(spuItem_.name));
}

void SpuItemCell::clearControl() {
    const QList<QPointer<QWidget>> controls = {add_, selector_.data(), select_};
    // dropped first: the selector reports once more as its field loses the focus, and that
    // report belongs to a control that is gone
    add_ = nullptr;
    selector_ = nullptr;
    select_ = nullptr;
    badge_ = nullptr;
    for (const QPointer<QWidget>& control : controls) {
        if (!control) continue;
        control->hide();
        control->deleteLater();  // it may be the sender of the change that brought us here
    }
}

void SpuItemCell::reportQuantity(core_module::QuantityElement quantity) {
    if (!selector_ || !params_.onChangedQuantity) return;
    params_.onChangedQuantity(spuItem_, quantity, image_);
}

void SpuItemCell::renderControl() {
    const core_module::S s;
    const auto& theme = core_module::R::colorThemeExtension().colors->theme;
    const bool selecting = spuItem_.isSingleSpec && spuItem_.quantity > 0;
    if (spuItem_.isSingleSpec && !selecting) {
        if (add_) return;
        clearControl();
        auto* circle = new QWidget;
        circle->setObjectName(QStringLiteral("spuItemAdd"));
        circle->setAttribute(Qt::WA_StyledBackground);
        circle->setStyleSheet(QStringLiteral("#spuItemAdd { background: %1; border-radius: %2px; }")
                                  .arg(theme.name())
                                  .arg(kSpuItemCellAddSize / 2));
        circle->setFixedSize(kSpuItemCellAddSize, kSpuItemCellAddSize);
        auto* centre = new QHBoxLayout(circle);
        centre->setContentsMargins(0, 0, 0, 0);
        centre->addWidget(new core_module::AssetImage(QStringLiteral("images/add.svg"), {16, 16}, Qt::white),
                          0, Qt::AlignCenter);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setChild(circle);
        // the circle stays small; the finger's target does not
        tap->setMinimumSize(kSpuItemCellTapSize, kSpuItemCellTapSize);
        tap->layout()->setAlignment(circle, Qt::AlignCenter);
        tap->setAccessibleName(s.add() + QLatin1Char(' ') + QString::fromStdString(spuItem_.name));
        tap->setOnTap([this] {
            if (params_.onAddGoods) params_.onAddGoods(spuItem_, image_);
        });
        add_ = tap;
        control_->addWidget(tap);
        return;
    }
    if (selecting) {
        if (selector_) {
            selector_->rebuild({.quantity = spuItem_.quantity,
                                .onChanged = [this](core_module::QuantityElement q) { reportQuantity(q); }});
            return;
        }
        clearControl();
        selector_ = new GoodsQuantitySelector(
            {.quantity = spuItem_.quantity,
             .onChanged = [this](core_module::QuantityElement q) { reportQuantity(q); }});
        selector_->setFixedWidth(120);
        control_->addWidget(selector_);
        return;
    }
    if (!select_) {
        clearControl();
        auto* box = new QWidget;
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 8, 8, 0);
        auto* label = new QLabel(s.select());
        label->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(theme.name()));
        layout->addWidget(label);
        badge_ = new QLabel(box);
        badge_->setObjectName(QStringLiteral("spuItemBadge"));
        badge_->setAlignment(Qt::AlignCenter);
        badge_->setStyleSheet(
            QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 0 4px;")
                .arg(core_module::R::color().red.name()));
        select_ = box;
        control_->addWidget(box);
    }
    badge_->setText(spuItem_.quantity.toString());
    badge_->adjustSize();
    badge_->move(select_->sizeHint().width() - badge_->width(), 0);
    badge_->setVisible(spuItem_.quantity > 0);
}

}  // namespace erp_module
