/*
 * Shows the coupons on two tabs and reports the confirmed one to whoever opened the dialog. The
 * widget keeps its own tab and choice; a tap on a card or a tab changes them and rebuilds the
 * list, reusing cards by key. The chooser puts the dialog on the navigator, waits for it to close
 * and only then passes the coupon on. Both sides of the chooser, the waiting open() and follow(),
 * work on one shared record that holds the dialog pointer and its parameters.
 */
#include "pos_module/src/screen/settlement/view/coupon_selection_dialog.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"
#include "pos_module/src/screen/settlement/view/coupon_card.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/rounded_fill.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

// Screens at least this wide get 24 between the cards, narrower ones 16.
constexpr qreal kDialogWideScreen = 650;

// Names a card so that a rebuild can find it again. Coupon 42 on the available tab gives "aid42";
// one without an id at index 3 on the unavailable tab gives "uat3". The "id" and "at" parts keep
// an id from matching an equal index, and the side letter keeps cards of the two tabs apart.
QString couponKey(CouponSelectionDialog::Tab tab, const data_module::OrderCoupon& coupon, size_t index) {
    const QString side =
        tab == CouponSelectionDialog::Tab::available ? QStringLiteral("a") : QStringLiteral("u");
    if (coupon.couponId) return side + QStringLiteral("id") + QString::number(*coupon.couponId);
    return side + QStringLiteral("at") + QString::number(index);
}

}  // namespace

// selectedId_ is read from params_, not from the argument, which has been moved from by then. This
// relies on params_ being declared before selectedId_.
CouponSelectionDialog::CouponSelectionDialog(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), selectedId_(params_.selectedCouponId) {
    setFixedWidth(kWidth);
    const qreal screenHeight = R::dimen().screenHeight;
    // A screen 800 high gives a dialog 600 high. Without a known screen height the height is left
    // to the layout.
    if (screenHeight > 0) setFixedHeight(int(screenHeight * 0.75));
    auto* column = core_module::columnLayout(this, {}, 0);
    column->addWidget(header());
    column->addWidget(tabs());
    list_ = new QWidget;
    listColumn_ = core_module::columnLayout(list_, {16, 16, 16, 16},
                                            R::dimen().screenWidth >= kDialogWideScreen ? 24 : 16);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(list_);
    column->addWidget(scroll, 1);
    column->addWidget(footer());
    // Comes last because it fills listColumn_ and parents the cards to list_.
    rebuildList();
}

QWidget* CouponSelectionDialog::header() {
    const auto s = pos_module::PosTexts::current();
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(16, 12, 12, 12);
    row->addSpacing(core_module::kMinTouchTarget);  // as wide as the close box: the title centred
    auto* title = new TextView(s.coupons(), R::style().titleMedium.bold(), box);
    title->setAlignment(Qt::AlignCenter);
    row->addWidget(title, 1);
    auto* close = new zu_devora_zar::SingleGestureDetector(box);
    close->setChild(new core_module::PavuCard(
        new CellIcon(QStringLiteral("images/x_bold.svg"), {14, 14}, R::color().text2),
        {.padding = QMargins(13, 13, 13, 13),
         .color = R::color().grey400,
         .borderRadius = R::radius().radius6}));
    close->setAccessibleName(s.close_t());
    close->setOnTap([this] {
        // The callback is looked up at the time of the tap, so one replaced through update() is
        // used without rebuilding the header.
        if (params_.onCancel) params_.onCancel();
    });
    close_ = close;
    row->addWidget(close);
    auto* framed = new QWidget;
    auto* column = core_module::columnLayout(framed, {}, 0);
    column->addWidget(box);
    auto* line = new QFrame(framed);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1").arg(R::color().grey100.name()));
    column->addWidget(line);
    return framed;
}

QWidget* CouponSelectionDialog::tabs() {
    auto* box = new QWidget;
    auto* row = core_module::rowLayout(box, {16, 8, 16, 0}, 24);
    // Both detectors must exist before the loop, since tabButton() just returns these two
    // pointers. Being created here as SingleGestureDetector is also what makes the downcasts from
    // QWidget valid.
    availableTab_ = new zu_devora_zar::SingleGestureDetector(box);
    unavailableTab_ = new zu_devora_zar::SingleGestureDetector(box);
    const auto s = pos_module::PosTexts::current();
    for (const Tab tab : {Tab::available, Tab::unavailable}) {
        auto* area = static_cast<zu_devora_zar::SingleGestureDetector*>(tabButton(tab));
        area->setAccessibleName(tab == Tab::available ? s.available_coupons() : s.unavailable_coupons());
        area->setOnTap([this, tab] { showTab(tab); });
        area->setMinimumHeight(core_module::kMinTouchTarget);
        row->addWidget(area);
    }
    row->addStretch(1);
    rebuildTabs();
    return box;
}

QWidget* CouponSelectionDialog::tabLabel(Tab tab) {
    const auto s = pos_module::PosTexts::current();
    const bool current = tab == tab_;
    const QColor theme = R::colorThemeExtension().colors->theme;
    auto* box = new QWidget;
    auto* column = core_module::columnLayout(box, {}, 6);
    const auto style = current ? R::style().bodyMedium.bold().withColor(theme)
                               : R::style().bodyMedium.withColor(R::color().text2);
    column->addWidget(
        new TextView(tab == Tab::available ? s.available_coupons() : s.unavailable_coupons(), style, box));
    // Both tabs get the 3 high strip and only the current one colours it, so the labels keep their
    // position when the tab changes.
    auto* underline = new QFrame(box);
    underline->setFixedHeight(3);
    if (current) underline->setStyleSheet(QStringLiteral("background:%1").arg(theme.name()));
    column->addWidget(underline);
    return box;
}

// Only the labels are built anew; the detectors keep their tap handlers and accessible names.
void CouponSelectionDialog::rebuildTabs() {
    for (const Tab tab : {Tab::available, Tab::unavailable})
        static_cast<zu_devora_zar::SingleGestureDetector*>(tabButton(tab))->setChild(tabLabel(tab));
}

QWidget* CouponSelectionDialog::footer() {
    const auto s = pos_module::PosTexts::current();
    auto* box = new QWidget;
    box->setAutoFillBackground(true);
    auto* row = core_module::rowLayout(box, {16, 12, 16, 16}, 16);
    // This stretch and the one after the buttons centre the pair.
    row->addStretch(1);
    auto* cancel = new core_module::TWOutlineButton(new TextView(s.cancel_t(), R::style().bodyMedium),
                                                    {.onTap =
                                                         [this] {
                                                             if (params_.onCancel) params_.onCancel();
                                                         },
                                                     .height = 40,
                                                     .width = 140});
    cancel->setAccessibleName(s.cancel_t());
    cancel_ = cancel;
    auto* confirm = new core_module::TWElevatedButton(
        new TextView(s.confirm_t(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap = [this] { this->confirm(); }, .height = 40, .width = 140});
    confirm->setAccessibleName(s.confirm_t());
    confirm_ = confirm;
    row->addWidget(cancel);
    row->addWidget(confirm);
    row->addStretch(1);
    return box;
}

// The selectedCouponId in the new parameters does not move the choice: only the constructor copies
// it into selectedId_.
void CouponSelectionDialog::update(Params params) {
    params_ = std::move(params);
    rebuildList();
}

void CouponSelectionDialog::showTab(Tab tab) {
    // Set before the rebuilds, which both read it. selectedId_ is left alone, so the choice is
    // marked again on returning to the available tab.
    tab_ = tab;
    rebuildTabs();
    rebuildList();
}

// The network is checked first, so with neither network nor choice only the network message
// appears. The current tab plays no part: a choice made earlier can be confirmed from the
// unavailable tab.
void CouponSelectionDialog::confirm() {
    const auto s = pos_module::PosTexts::current();
    if (!params_.connectedNetwork) {
        core_module::showToast(s.no_network_please_try_again_later());
        return;
    }
    if (!selectedId_) {
        core_module::showToast(s.please_select_coupon());
        return;
    }
    // Kept as the last step: the callback may close the dialog, so no member is used after it.
    if (params_.onConfirm) params_.onConfirm(*selectedId_);
}

// Matches the cards to the current list by key. If cards 1 and 2 exist and the list is now 2 and
// 3, card 2 is updated and kept, card 3 is created, and card 1 stays behind in cardsByKey_ and is
// deleted.
void CouponSelectionDialog::rebuildList() {
    const bool availableTab = tab_ == Tab::available;
    const auto& coupons = availableTab ? params_.availableCoupons : params_.unavailableCoupons;
    while (listColumn_->count() > 0) delete listColumn_->takeAt(0);
    // Emptying the layout deleted only its items; the widgets are still children of list_. The
    // empty view therefore needs its own delete, while the cards wait to be reused.
    delete empty_;
    empty_ = nullptr;
    std::map<QString, CouponCard*> kept;
    shown_.clear();
    for (size_t i = 0; i < coupons.size(); ++i) {
        const auto& coupon = coupons[i];
        const QString key = couponKey(tab_, coupon, i);
        // The test for an id matters in the selected flag: two empty optionals compare equal, so
        // without it every coupon lacking an id would be marked while nothing is chosen. Such a
        // coupon is also disabled, as it could not be confirmed.
        CouponCard::Params card{
            .coupon = coupon,
            .selected = availableTab && coupon.couponId && coupon.couponId == selectedId_,
            .enabled = availableTab && params_.connectedNetwork && coupon.couponId.has_value(),
            .showSelectionMark = true,
            .ticketRatio = kTicketRatio,
            .onTap =
                [this, id = coupon.couponId] {
                    selectedId_ = id;
                    rebuildList();
                },
        };
        auto found = cardsByKey_.find(key);
        CouponCard* shown = nullptr;
        if (found != cardsByKey_.end()) {
            shown = found->second;
            // Taking the reused card out leaves only unwanted cards in the map for the clean-up
            // below.
            cardsByKey_.erase(found);
            shown->update(std::move(card));
        } else {
            shown = new CouponCard(std::move(card), list_);
        }
        kept[key] = shown;
        shown_.push_back(shown);
        listColumn_->addWidget(shown);
    }
    // deleteLater waits for the event loop, so a card is not destroyed while one of its events is
    // still being handled.
    for (auto& [key, card] : cardsByKey_) card->deleteLater();
    cardsByKey_ = std::move(kept);
    if (coupons.empty()) {
        empty_ = new core_module::ListEmptyView(
            {.text = pos_module::PosTexts::current().nothing_to_see_here()}, list_);
        listColumn_->addWidget(empty_);
    }
    // Keeps a short list at the top. The stretch is a layout item too, so the next rebuild removes
    // it with the others.
    listColumn_->addStretch(1);
}

bool CouponSelectionDialog::showsEmptyView() const {
    return empty_ != nullptr;
}

void CouponSelectionDialog::paintEvent(QPaintEvent*) {
    paintRoundedFill(*this, Qt::white, R::radius().dialog);
}

namespace {

// Leaves the callbacks untouched, which lets follow() refresh parameters whose callbacks open()
// has set.
void takeLists(CouponSelectionDialog::Params& params, const SettlementPayState& state) {
    params.availableCoupons = state.availableCoupons;
    params.unavailableCoupons = state.unavailableCoupons;
    params.selectedCouponId = state.selectedCoupon ? state.selectedCoupon->couponId : std::nullopt;
    params.connectedNetwork = state.connectedNetwork;
}

}  // namespace

// The state is read only before the first co_await, so the reference need not stay valid while the
// dialog is up. After the wait only locals and the by-value apply are used, never the chooser
// itself.
QCoro::Task<> SettlementCouponChooser::open(const SettlementPayState& state,
                                            std::function<void(int64_t)> apply) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    const std::shared_ptr<Shown> shown = shown_;
    if (!navigator || shown->dialog) co_return;
    // Stays empty unless the dialog is confirmed, which is how cancelling is told apart once the
    // dialog has closed.
    auto chosen = std::make_shared<std::optional<int64_t>>();
    shown->params = {};
    takeLists(shown->params, state);
    shown->params.onConfirm = [chosen, navigator](int64_t couponId) {
        // the dialog (and this callback with it) may go with the pop: keep copies
        const auto answer = chosen;
        const auto root = navigator;
        *answer = couponId;
        root->pop(std::nullopt, true);
    };
    shown->params.onCancel = [navigator] {
        const auto root = navigator;
        root->pop(std::nullopt, true);
    };
    auto closed = navigator->showDialog([shown]() -> QWidget* {
        auto* dialog = new CouponSelectionDialog(shown->params);
        // From here on follow() reaches the dialog, and another open() returns at once.
        shown->dialog = dialog;
        return dialog;
    });
    co_await std::move(closed);
    // Cleared by hand so that a new open() is possible even if the closed widget has not been
    // destroyed yet.
    shown->dialog = nullptr;
    // the dialog is gone before the bloc hears of the coupon
    if (*chosen && apply) apply(**chosen);
}

// Does nothing without a dialog; open() takes the lists afresh from the state it is given.
void SettlementCouponChooser::follow(const SettlementPayState& state) {
    if (!shown_->dialog) return;
    // the lists follow the state; the dialog's callbacks stay
    takeLists(shown_->params, state);
    // Passes a copy, so the shared parameters still hold the callbacks for the next call.
    shown_->dialog->update(shown_->params);
}

}  // namespace pos_module
