#include "pos_module/src/screen/order_detail/detail_page_parts.h"

#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/promotion_cells.h"

#include "core_module/src/helper/image_utils.h"
#include "data_module/src/entity/order_detail_entity.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

QWidget* detailCard(const QString& name, const QString& color) {
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }").arg(name, color));
    return card;
}

QVBoxLayout* replaceDetailContent(QVBoxLayout* body, QWidget*& content) {
    if (content) {
        body->removeWidget(content);
        content->hide();
        content->deleteLater();
    }
    content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    body->addWidget(content);
    return column;
}

QVBoxLayout* addDetailScrollList(QVBoxLayout* column) {
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    auto* list = new QVBoxLayout(holder);
    list->setContentsMargins(12, 12, 12, 0);
    list->setSpacing(12);
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    return list;
}

void DetailPageContent::placeIn(QVBoxLayout* layout) {
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(body_, 1);
}

QVBoxLayout* DetailPageContent::restart() {
    blocks_.clear();
    values_.clear();
    loading_ = nullptr;
    list_ = nullptr;
    column_ = replaceDetailContent(body_, content_);
    return column_;
}

void DetailPageContent::showLoading() {
    auto* column = restart();
    loading_ = new core_module::LoadingIndicator;
    column->addWidget(loading_, 1, Qt::AlignCenter);
}

QVBoxLayout* DetailPageContent::startList() {
    list_ = addDetailScrollList(restart());
    return list_;
}

void DetailPageContent::addBlock(QWidget* widget, const QString& name) {
    blocks_ << name;
    list_->addWidget(widget);
}

QString DetailPageContent::valueOf(const QString& label) const {
    const auto found = values_.find(label);
    return found == values_.end() ? QString() : found->second;
}

QWidget* detailLinePicture(const data_module::OrderDetailInfoList& line, QPoint markAt) {
    auto* picture = new QWidget;
    picture->setFixedSize(64, 64);
    core_module::NetworkImageOptions imageOptions;
    imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
    auto* image = core_module::ImageUtils::networkImage(
        QString::fromStdString(line.goodsMainImg.value_or("")), imageOptions, picture);
    image->setGeometry(0, 0, 64, 64);
    if (line.serial && !line.serial->empty()) {
        auto* mark = new CellIcon(QStringLiteral("images/barcode1.png"), {16, 16}, std::nullopt, picture);
        mark->setGeometry(markAt.x(), markAt.y(), 16, 16);
    }
    return picture;
}

QWidget* detailPromotionItems(const QString& name, const QString& color,
                              const data_module::OrderDetailInfoList& line,
                              const std::vector<data_module::PromotionBundledItem>& items,
                              const std::function<QString()>& addOnPrice) {
    auto* block = detailCard(name, color);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(8, 8, 8, 8);
    if (line.promotionActType == order_code::kAddOnLine)
        column->addWidget(new PromotionAddCartGetMoneyCell(addOnPrice()));
    if (line.promotionActType == order_code::kGiftLine) column->addWidget(new PromotionGiftGetFreeCell);
    for (const auto& item : items) column->addWidget(new BundleGoodsInfoCell(item));
    return block;
}

}  // namespace pos_module
