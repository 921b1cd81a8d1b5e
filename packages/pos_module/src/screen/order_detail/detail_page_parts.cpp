/*
 * Builds the widgets that detail pages share and swaps a page's content between a loading
 * indicator and a scrolling list. DetailPageContent needs placeIn first, then showLoading or
 * startList for each state; both go through restart, which drops the old content together with the
 * names and values recorded for it. addBlock works only after startList, since it writes to the
 * list made there. The free functions return widgets without a parent, so the caller has to place
 * them in a layout.
 */
#include "pos_module/src/screen/order_detail/detail_page_parts.h"

#include "core_module/src/design/r.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order_detail/pos_order_detail_bloc.h"
#include "pos_module/src/screen/scan/pos_serial_detail_route_args.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/promotion_cells.h"

#include "core_module/src/helper/image_utils.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

// The name serves both as object name and as the style sheet's selector, so it must be a valid
// identifier without spaces. For "card" and "white" the rule is "#card { background: white;
// border-radius: 8px; }". The selector keeps the background and corners off the child widgets,
// which would take on a rule without one.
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
        // Removing the widget from the layout neither hides nor deletes it, so it would stay
        // painted under the new content until the deferred deletion runs.
        content->hide();
        // Deferred because the call may come from a signal of a widget inside this very content,
        // which must survive until its handler returns.
        content->deleteLater();
    }
    content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 0);
    body->addWidget(content);
    return column;
}

QVBoxLayout* addDetailScrollList(QVBoxLayout* column) {
    auto* scroll = new QScrollArea;
    // Lets the holder follow the viewport's width and grow with its cards; otherwise it would keep
    // its own size.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* holder = new QWidget;
    auto* list = core_module::columnLayout(holder, {12, 12, 12, 0}, 12);
    // Comes after the holder has its layout, as QScrollArea requires, and hands the holder over to
    // the scroll area.
    scroll->setWidget(holder);
    column->addWidget(scroll, 1);
    return list;
}

// Call once, before any other step that shows content: restart adds to body_, which is null until
// then.
void DetailPageContent::placeIn(QVBoxLayout* layout) {
    body_ = new QVBoxLayout;
    body_->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(body_, 1);
}

// loading_ and list_ point into the content about to be deleted, so they are cleared with the
// records. Layouts handed out earlier by startList or column() must not be used after this.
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
    // The stretch gives the indicator's cell the whole height, and the alignment keeps it at its
    // own size in the middle.
    column->addWidget(loading_, 1, Qt::AlignCenter);
}

QVBoxLayout* DetailPageContent::startList() {
    list_ = addDetailScrollList(restart());
    return list_;
}

// Names are kept in call order and repeats are not merged. nameBlock adds a name without a widget,
// so blocks() can be longer than the list.
void DetailPageContent::addBlock(QWidget* widget, const QString& name) {
    blocks_ << name;
    list_->addWidget(widget);
}

// Uses find because operator[] would insert the label and cannot be called on a const map. A label
// set to an empty text gives the same result as one never set.
QString DetailPageContent::valueOf(const QString& label) const {
    const auto found = values_.find(label);
    return found == values_.end() ? QString() : found->second;
}

QWidget* detailCustomerCard(const QString& name, const std::string& customerName) {
    auto* card = detailCard(name, QStringLiteral("white"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->addWidget(new CellIcon(QStringLiteral("images/member.svg"), {20, 20}));
    auto* shown =
        new core_module::TextView(QString::fromStdString(customerName), core_module::R::style().bodyMedium);
    shown->setMaxLines(2);
    row->addWidget(shown, 1);
    return card;
}

QWidget* detailLinePicture(const data_module::OrderDetailInfoList& line, QPoint markAt) {
    auto* picture = new QWidget;
    picture->setFixedSize(64, 64);
    core_module::NetworkImageOptions imageOptions;
    imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
    auto* image = core_module::ImageUtils::networkImage(
        QString::fromStdString(line.goodsMainImg.value_or("")), imageOptions, picture);
    // The picture has no layout, so its children are placed by hand. The mark is created after the
    // image and therefore lies on top of it; it fits fully for coordinates from 0 to 48, as 48 +
    // 16 = 64.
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
    // addOnPrice is called in this branch alone, so it may be empty for other lines but must be
    // callable here. An add-on line with two items gives three cells: the price, then the items in
    // order.
    if (line.promotionActType == order_code::kAddOnLine)
        column->addWidget(new PromotionAddCartGetMoneyCell(addOnPrice()));
    if (line.promotionActType == order_code::kGiftLine) column->addWidget(new PromotionGiftGetFreeCell);
    for (const auto& item : items) column->addWidget(new BundleGoodsInfoCell(item));
    return block;
}

QWidget* detailSerialRow(const QString& name, const QString& accessibleName, const QStringList& serials,
                         int maxLines, std::function<void(core_module::PageRouteInfo)> push) {
    const auto small = core_module::R::style().bodySmall;
    const auto label = [&](const QString& text) {
        auto* view = new core_module::TextView(text, small);
        view->setMaxLines(maxLines);
        return view;
    };
    auto* serialRow = new QWidget;
    auto* serialLine = new QHBoxLayout(serialRow);
    serialLine->setContentsMargins(0, 0, 0, 0);
    serialLine->addWidget(label(pos_module::PosTexts::current().serial_no()));
    // front() needs at least one serial. With A1, A2 and A3 the row shows A1, while the tap passes
    // on all three.
    serialLine->addWidget(label(serials.front()), 1);
    serialLine->addWidget(new CellIcon(QStringLiteral("images/arrow_right.svg"), {14, 14}));
    auto* open = new zu_devora_zar::SingleGestureDetector;
    open->setObjectName(name);
    open->setAccessibleName(accessibleName);
    open->setChild(serialRow);
    // The tap comes long after this function has returned, so the lambda owns its copy of the
    // serials and the moved callback. The label lambda above may capture by reference because it
    // is used only during the call.
    open->setOnTap([push = std::move(push), serials] {
        PosSerialDetailRouteArgs args;
        args.serial = serials;
        push(core_module::argsRoute("PosSerialDetailRoute", std::move(args)));
    });
    return open;
}

}  // namespace pos_module
