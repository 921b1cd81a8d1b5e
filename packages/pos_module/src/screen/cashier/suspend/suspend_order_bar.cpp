/*
 * Builds a horizontally scrolling row of cart chips on a rounded white ground and keeps it in step
 * with CartDataManager. The shared state is a list of cart ids and the current id: readCarts or
 * the manager's listener fills them, and rebuild then replaces the whole row from them. Taps go
 * the other way and ask the manager to switch, suspend or remove a cart. Callbacks that may
 * outlast the widget hold a weak pointer to alive_ and check it before touching the bar.
 */
#include "pos_module/src/screen/cashier/suspend/suspend_order_bar.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/scrollbar/horizontal_gesture_scroll_wrap.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/close_item_cell.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "pos_module/src/ui/dialog/close_order_dialog.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoro/QCoroTask>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

namespace pos_module {

namespace {

// The manager and the callback are taken by value, so both live in the coroutine's frame while the
// removal is pending, even if the bar that started it has gone. done runs only after the removal
// has finished without throwing.
QCoro::Task<> suspendBarRemoveCart(std::shared_ptr<CartDataManager> manager, int64_t index,
                                   std::function<void()> done) {
    auto removing = manager->removeCart(index);
    co_await std::move(removing);
    done();
}

}  // namespace

SuspendOrderBar::SuspendOrderBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SuspendOrderBar"));
    setFixedSize(kWidth, kHeight);
    auto* ground = new RoundedFill(Qt::white, 8, this);
    ground->setGeometry(rect());
    auto* outer = new QHBoxLayout(ground);
    outer->setContentsMargins(8, 0, 0, 0);

    strip_ = new QScrollArea;
    strip_->setFrameShape(QFrame::NoFrame);
    // a surface that scrolls, not a stop for the keyboard: the controls in it take the focus
    strip_->setFocusPolicy(Qt::NoFocus);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setWidgetResizable(true);
    strip_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    strip_->viewport()->setAutoFillBackground(false);
    row_ = new QWidget;
    row_->setAutoFillBackground(false);
    rowLayout_ = new QHBoxLayout(row_);
    rowLayout_->setContentsMargins(0, 0, 8, 0);
    rowLayout_->setSpacing(16);
    rowLayout_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    strip_->setWidget(row_);
    outer->addWidget(new core_module::HorizontalGestureScrollWrap(strip_));

    manager_ = core_module::DI::get<CartDataManager>();
    // Carts already open are read here directly, so the first rebuild does not depend on a
    // listener call.
    readCarts();
    // The bar holds the lasting strong reference, so once its members are destroyed lock() gives
    // null and the lambda leaves this alone.
    std::weak_ptr<bool> alive = alive_;
    listenerId_ = manager_->addListener([this, alive](int64_t index) {
        if (alive.lock()) currentCartListDidChanged(index);
    });
    rebuild();
}

SuspendOrderBar::~SuspendOrderBar() {
    *alive_ = false;
    manager_->removeListener(listenerId_);
}

QString SuspendOrderBar::chipLabel(int64_t index) {
    return QStringLiteral("%1").arg(index, 3, 10, QLatin1Char('0'));
}

std::vector<CloseItemCell*> SuspendOrderBar::chips() const {
    std::vector<CloseItemCell*> found;
    for (int i = 0; i < rowLayout_->count(); ++i) {
        // The add button sits in the same layout; the cast gives null for it, so only chips are
        // collected, in the order shown.
        if (auto* chip = qobject_cast<CloseItemCell*>(rowLayout_->itemAt(i)->widget())) found.push_back(chip);
    }
    return found;
}

void SuspendOrderBar::currentCartListDidChanged(int64_t index) {
    currentIndex_ = index;
    indexes_.clear();
    for (const auto& cart : manager_->carts()) indexes_.push_back(cart.id);
    rebuild();
}

// Asks the manager for the current cart, where the listener is handed it. Both fill indexes_ with
// cart ids, not list positions, so an entry stays valid as a key when other carts go.
void SuspendOrderBar::readCarts() {
    indexes_.clear();
    for (const auto& cart : manager_->carts()) indexes_.push_back(cart.id);
    currentIndex_ = manager_->currentCart().id;
}

void SuspendOrderBar::rebuild() {
    while (auto* item = rowLayout_->takeAt(0)) {
        // A tap on one of these widgets may lead back here while its handler is still running, so
        // the widget is deleted later, from the event loop. The layout item belongs to the caller
        // after takeAt, and deleting it does not delete the widget.
        if (auto* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    add_ = nullptr;
    for (const auto index : indexes_) {
        auto* chip = new CloseItemCell({.isSelected = index == currentIndex_,
                                        .title = chipLabel(index),
                                        .onTap = [this, index] { onChip(index); },
                                        .onClose = [this, index] { onClose(index); }});
        rowLayout_->addWidget(chip);
    }
    if (showsAddButton(indexes_.size())) {
        auto* plus = new zu_devora_zar::SingleGestureDetector;
        plus->setObjectName(QStringLiteral("addCart"));
        plus->setChild(new CellIcon(QStringLiteral("images/add.svg"), QSizeF(18, 18), QColor(Qt::black)));
        plus->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);  // the icon stays 18
        plus->setAccessibleName(QStringLiteral("+"));
        plus->setOnTap([this] { onAdd(); });
        rowLayout_->addWidget(plus);
        add_ = plus;
    }
}

void SuspendOrderBar::onChip(int64_t index) {
    // A tap on the selected chip is ignored. For the others nothing is redrawn here: the highlight
    // moves when the manager's listener is called.
    if (index == currentIndex_) return;
    manager_->switchCart(index);
}

void SuspendOrderBar::onAdd() {
    manager_->suspendAndCreateCart();
}

void SuspendOrderBar::onClose(int64_t index) {
    const auto navigator = core_module::DI::get<core_module::AppNavigator>();
    std::weak_ptr<bool> alive = alive_;
    auto shown = navigator->showDialog([this, index, alive] {
        // The dialog may stay open while the row is rebuilt or the bar destroyed, hence the
        // captured id rather than a chip, and the alive check before removal.
        return new CloseOrderDialog([this, index, alive] {
            if (alive.lock()) removeCart(index);
        });
    });
    (void)shown;
}

void SuspendOrderBar::removeCart(int64_t index) {
    std::weak_ptr<bool> alive = alive_;
    (void)suspendBarRemoveCart(manager_, index, [this, alive] {
        if (!alive.lock()) return;
        readCarts();
        rebuild();
    });
}

}  // namespace pos_module
