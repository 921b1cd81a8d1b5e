/*
 * Shows the chosen store in a box that opens a popup list, and reports each choice to its owner
 * through a callback. The popup asks buildStoreListView for its content; a tap on a row closes the
 * list and passes the row's index to chooseRow. chooseRow is the one place where the choice
 * changes after construction, so the label and the callback stay in step.
 */
#include "user_module/src/presentation/screen/select_store/store_view.h"

#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/presentation/widget/choice/store_cell.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

StoreView::StoreView(std::vector<data_module::StoreEntity> stores,
                     std::function<void(const data_module::StoreEntity&)> onChanged, QWidget* parent)
    : QWidget(parent), stores_(std::move(stores)), onChanged_(std::move(onChanged)) {
    // Set before the label below, which reads its text from store_. onChanged is not called for
    // this starting choice.
    if (!stores_.empty()) store_ = stores_.front();
    const user_module::UserTexts s = user_module::UserTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new QLabel(s.choose_your_store(), this));
    if (stores_.empty()) {
        auto* empty = new QLabel(s.you_have_no_available_stores(), this);
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        column->addWidget(empty);
        // popup_ and shownName_ stay null for an empty list, so users of popup() and shownName()
        // have to allow for that.
        return;
    }
    column->addWidget(new QLabel(s.store_name(), this));
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("storeViewBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral(
        "#storeViewBox { background: white; border: 1px solid #E7E7E7; border-radius: 6px; }"));
    auto* row = new QHBoxLayout(box);
    shownName_ = new QLabel(QString::fromStdString(store_->storeName.value_or(std::string())), box);
    row->addWidget(shownName_, 1);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(18, 18)));
    core_module::CustomPopup::Params params;
    params.contentBuilder = [this](core_module::CustomPopup::Close close) {
        return buildStoreListView([close] { (void)close(); });
    };
    params.contentWidth = kMaxListWidth;
    popup_ = new core_module::CustomPopup(box, std::move(params), this);
    popup_->setAccessibleName(s.store_name());
    column->addWidget(popup_);
}

int StoreView::listHeight(size_t storeCount) {
    // Two stores give 2 * 40 = 80 and three give 120. Four get the fixed 180 although their rows
    // need only 160, and five, at 200, are the first that exceed it.
    return storeCount <= 3 ? static_cast<int>(storeCount) * kRowHeight : kScrollingListHeight;
}

QWidget* StoreView::buildStoreListView(std::function<void()> close) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* rows = new QWidget;
    auto* column = core_module::columnLayout(rows, {}, 0);
    for (size_t i = 0; i < stores_.size(); ++i) {
        auto* tapArea = new zu_devora_zar::SingleGestureDetector;
        auto* cell = new StoreCell(stores_[i]);
        tapArea->setChild(cell);
        tapArea->setFixedHeight(kRowHeight);
        tapArea->setAccessibleName(cell->accessibleName());
        // The row's index and the close function are captured by value, since the tap comes long
        // after this loop has ended. The list closes before the choice is applied.
        tapArea->setOnTap([this, close, i] {
            close();
            chooseRow(i);
        });
        column->addWidget(tapArea);
    }
    scroll->setWidget(rows);
    scroll->setFixedSize(kMaxListWidth, listHeight(stores_.size()));
    return scroll;
}

void StoreView::chooseRow(size_t index) {
    // An index past the end is ignored, which also covers the empty list.
    if (index >= stores_.size()) return;
    store_ = stores_[index];
    if (shownName_) shownName_->setText(QString::fromStdString(store_->storeName.value_or(std::string())));
    // Called after store_ and the label are updated, and also when the same store is picked again.
    if (onChanged_) onChanged_(*store_);
}

}  // namespace user_module
