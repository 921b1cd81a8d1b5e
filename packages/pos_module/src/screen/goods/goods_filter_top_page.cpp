#include "pos_module/src/screen/goods/goods_filter_top_page.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/goods/goods_list_state.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;
using zu_devora_zar::SingleGestureDetector;

// The rounded surface of an option, a tab or the tab switch, with an optional border.
class GoodsFilterFace : public QWidget {
public:
    explicit GoodsFilterFace(qreal radius, QWidget* parent = nullptr) : QWidget(parent), radius_(radius) {}

    void setLook(QColor fill, std::optional<QColor> border) {
        fill_ = fill;
        border_ = border;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius_, radius_);
        p.fillPath(path, fill_);
        if (border_) {
            p.setPen(QPen(*border_, 1));
            p.drawPath(path);
        }
    }

private:
    qreal radius_;
    QColor fill_ = Qt::white;
    std::optional<QColor> border_;
};

GoodsFilterFace* goodsFilterFaceOf(SingleGestureDetector* option) {
    return static_cast<GoodsFilterFace*>(option->child());
}

core_module::TextView* goodsFilterLabelOf(SingleGestureDetector* option) {
    return option->findChild<core_module::TextView*>(QStringLiteral("label"));
}

// A tap area around a face holding `content`, named by its label.
SingleGestureDetector* goodsFilterOption(const QString& label, QLayout* content, qreal radius,
                                         std::function<void()> onTap) {
    auto* option = new SingleGestureDetector;
    auto* face = new GoodsFilterFace(radius);
    face->setLayout(content);
    option->setChild(face);
    option->setAccessibleName(label);
    option->setOnTap(std::move(onTap));
    return option;
}

core_module::TextView* goodsFilterLabel(const QString& text, int maxLines) {
    auto* label = new core_module::TextView(text, R::style().bodyMedium.withColor(R::color().text1));
    label->setObjectName(QStringLiteral("label"));
    label->setMaxLines(maxLines);
    return label;
}

QScrollArea* goodsFilterScroll(QWidget* list) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(list);
    return scroll;
}

QColor goodsFilterTint(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

}  // namespace

std::vector<GoodsFilterTopPage::PromotionType> GoodsFilterTopPage::promotionTypes() {
    const auto s = pos_module::PosTexts::current();
    return {
        {s.all_promotions(), goods_promotion::any, QStringLiteral("images/icon_all_promotion.svg"),
         QColor::fromRgba(0xFFD6675Du)},
        {s.price_drop(), goods_promotion::priceDrop, QStringLiteral("images/ic_drop_price.svg"),
         QColor::fromRgba(0xFFFE5E37u)},
        {s.bundle_sale(), goods_promotion::bundle, QStringLiteral("images/icon_bundle_sale.svg"),
         QColor::fromRgba(0xFF008F1Au)},
        {s.add_on_purchases(), goods_promotion::addOn, QStringLiteral("images/icon_add_purchases.svg"),
         QColor::fromRgba(0xFF006DFFu)},
        {s.free_gift(), goods_promotion::gift, QStringLiteral("images/ic_gifg.svg"),
         QColor::fromRgba(0xFFD204A9u)},
        {s.pre_sale(), goods_promotion::preSale, QStringLiteral("images/shopping_cart.svg"),
         QColor::fromRgba(0xFFD32F2Fu)},
    };
}

GoodsFilterTopPage::GoodsFilterTopPage(Params params, QWidget* parent)
    : BasePageState(parent),
      params_(std::move(params)),
      selectedId_(params_.selectedId),
      promotionId_(params_.promotionId) {
    setObjectName(QStringLiteral("GoodsFilterTopPage"));
    setFixedWidth(kWidth);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#GoodsFilterTopPage { background: white; }"));
    auto* column = core_module::columnLayout(this, {12, 12, 12, 12}, 12);
    column->addWidget(buildHeader());
    column->addWidget(buildTabSwitch());
    pages_ = new QStackedLayout;
    pages_->addWidget(buildCategoryList());
    pages_->addWidget(buildPromotionList());
    column->addLayout(pages_, 1);
    column->addWidget(buildButtons());
    redraw();
    initState();
}

QWidget* GoodsFilterTopPage::buildHeader() {
    const auto s = pos_module::PosTexts::current();
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new core_module::TextView(s.filter(), R::style().titleMedium.bold()), 1);
    auto* close = new SingleGestureDetector;
    close->setChild(new core_module::AssetImage(QStringLiteral("images/xthin.svg"), QSizeF(20, 20)));
    close->setAccessibleName(s.close_t());
    close->setOnTap([this] { core_module::RouteHost::pop(this); });
    close_ = close;
    row->addWidget(close);
    return header;
}

QWidget* GoodsFilterTopPage::buildTabSwitch() {
    const auto s = pos_module::PosTexts::current();
    auto* track = new GoodsFilterFace(8);
    track->setLook(R::color().backgroundGray, std::nullopt);
    auto* row = core_module::rowLayout(track, {4, 4, 4, 4}, 4);
    const std::pair<QString, QString> halves[] = {
        {s.categories(), QStringLiteral("images/category.svg")},
        {s.promotions(), QStringLiteral("images/icon_all_promotion.svg")},
    };
    for (int tab = 0; tab < 2; ++tab) {
        auto* content = core_module::rowLayout(nullptr, {8, 6, 8, 6}, 4);
        content->addStretch(1);
        content->addWidget(new core_module::AssetImage(halves[tab].second, QSizeF(16, 16)));
        content->addWidget(goodsFilterLabel(halves[tab].first, 1));
        content->addStretch(1);
        auto* half = goodsFilterOption(halves[tab].first, content, 6, [this, tab] { setCurrentTab(tab); });
        half->setThrottle(false);
        tabs_.push_back(half);
        row->addWidget(half, 1);
    }
    return track;
}

QWidget* GoodsFilterTopPage::buildCategoryList() {
    auto* list = new QWidget;
    auto* column = core_module::columnLayout(list, {}, 8);
    for (const auto& category : params_.categories) {
        const std::string id = category.id.value_or("");
        const QString name = category.name ? QString::fromStdString(*category.name) : QStringLiteral("--");
        auto* content = new QHBoxLayout;
        content->setContentsMargins(12, 10, 12, 10);
        content->addWidget(goodsFilterLabel(name, 2), 1);
        auto* entry = goodsFilterOption(name, content, 6, [this, id] { selectCategory(id); });
        entry->setThrottle(false);
        categories_.push_back(entry);
        column->addWidget(entry);
    }
    column->addStretch(1);
    return goodsFilterScroll(list);
}

QWidget* GoodsFilterTopPage::buildPromotionList() {
    auto* list = new QWidget;
    auto* column = core_module::columnLayout(list, {}, 8);
    for (const auto& type : promotionTypes()) {
        auto* content = core_module::rowLayout(nullptr, {8, 8, 12, 8}, 8);
        auto* iconBox = new GoodsFilterFace(6);
        iconBox->setLook(goodsFilterTint(type.accent, 26), std::nullopt);
        auto* iconRow = new QHBoxLayout(iconBox);
        iconRow->setContentsMargins(6, 6, 6, 6);
        iconRow->addWidget(new core_module::AssetImage(type.icon, QSizeF(18, 18), type.accent));
        content->addWidget(iconBox);
        content->addWidget(goodsFilterLabel(type.label, 2), 1);
        const int64_t value = type.value;
        auto* tile = goodsFilterOption(type.label, content, 8, [this, value] { togglePromotion(value); });
        tile->setProperty("accent", type.accent);
        tile->setProperty("promotion", QVariant::fromValue<qlonglong>(value));
        promotions_.push_back(tile);
        column->addWidget(tile);
    }
    column->addStretch(1);
    return goodsFilterScroll(list);
}

QWidget* GoodsFilterTopPage::buildButtons() {
    const auto s = pos_module::PosTexts::current();
    auto* buttons = new QWidget;
    auto* row = core_module::rowLayout(buttons, {}, 12);
    cancel_ = makePosDialogOutlineButton(s.cancel_t(), [this] { core_module::RouteHost::pop(this); });
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); });
    row->addWidget(cancel_, 1);
    row->addWidget(confirm_, 1);
    return buttons;
}

void GoodsFilterTopPage::setCurrentTab(int tab) {
    tab_ = tab;
    redraw();
}

void GoodsFilterTopPage::selectCategory(const std::string& id) {
    selectedId_ = id;
    redraw();
}

void GoodsFilterTopPage::togglePromotion(int64_t value) {
    if (promotionId_ == value)
        promotionId_.reset();
    else
        promotionId_ = value;
    redraw();
}

void GoodsFilterTopPage::confirm() {
    if (params_.onConfirm) params_.onConfirm(selectedId_, promotionId_);
    core_module::RouteHost::pop(this);
}

void GoodsFilterTopPage::redraw() {
    pages_->setCurrentIndex(tab_);
    const QColor grey = R::color().moduleGray;
    for (int tab = 0; tab < int(tabs_.size()); ++tab) {
        const bool current = tab == tab_;
        // the current half is a raised white chip on the grey track
        goodsFilterFaceOf(tabs_[tab])
            ->setLook(current ? QColor(Qt::white) : QColor(Qt::transparent),
                      current ? std::optional<QColor>(grey) : std::nullopt);
        tabs_[tab]->setProperty("selected", current);
    }
    for (size_t i = 0; i < categories_.size(); ++i) {
        const bool selected = params_.categories[i].id.value_or("") == selectedId_;
        auto* entry = categories_[i];
        goodsFilterFaceOf(entry)->setLook(selected ? R::color().theme : QColor(Qt::white),
                                          selected ? std::nullopt : std::optional<QColor>(grey));
        goodsFilterLabelOf(entry)->setStyle(
            R::style().bodyMedium.withColor(selected ? QColor(Qt::white) : R::color().text1));
        entry->setProperty("selected", selected);
    }
    for (auto* tile : promotions_) {
        const bool selected = promotionId_ == tile->property("promotion").toLongLong();
        const QColor accent = tile->property("accent").value<QColor>();
        goodsFilterFaceOf(tile)->setLook(selected ? goodsFilterTint(accent, 20) : QColor(Qt::white),
                                         selected ? accent : grey);
        goodsFilterLabelOf(tile)->setStyle(
            R::style().bodyMedium.withColor(selected ? accent : R::color().text1));
        tile->setProperty("selected", selected);
    }
}

}  // namespace pos_module
