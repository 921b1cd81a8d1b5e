/*
 * Shows a goods' serial numbers with check boxes and hands the chosen ones back to whoever opened
 * the page. The page owns its bloc: a tap adds a toggle event, the bloc emits a new state, and
 * `render` redraws from it. The boxes hold no choice of their own that the page reads; `confirm`
 * takes the numbers from the bloc's state.
 */
#include "pos_module/src/screen/redemption/redeem_serial_select_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// Uses the registered navigator if there is one, otherwise the route host found from the widget.
// The early return matters, since `result` has been moved from by then.
void redeemSerialSelectPop(QWidget* from, std::optional<QVariant> result) {
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(std::move(result));
        return;
    }
    core_module::RouteHost::pop(from, std::move(result));
}

}  // namespace

RedeemSerialSelectPage::RedeemSerialSelectPage(int64_t goodsId, std::vector<std::string> serials,
                                               QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<RedeemSerialSelectBloc>()) {
    setObjectName(QStringLiteral("RedeemSerialSelectPage"));
    const auto s = pos_module::PosTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new core_module::PavuAppBar({.title = s.select_serial()}));
    message_ = new QLabel;
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    column->addWidget(message_);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget;
    rows_ = new QVBoxLayout(list);
    rows_->setContentsMargins(16, 8, 16, 8);
    // The stretch stays the last item and keeps a short list at the top; `renderRows` counts on
    // it.
    rows_->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { confirm(); });
    confirm_->setFixedHeight(44);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(16, 8, 16, 16);
    bottom->addWidget(confirm_);
    column->addLayout(bottom);

    // Listening starts before the load event is added, so the loading state and the answer both
    // reach `render`.
    states_ = bloc_->stream().listen([this](const RedeemSerialSelectState& state) { render(state); });
    render(bloc_->state());
    bloc_->add(RedeemSerialSelectLoadEvent{.goodsId = goodsId, .serials = std::move(serials)});
}

RedeemSerialSelectPage::~RedeemSerialSelectPage() {
    // The listener holds `this`, so it is cancelled before the bloc is closed.
    states_.cancel();
    bloc_->close();
}

// One message at a time: loading goes before an error, and an error before the empty text.
void RedeemSerialSelectPage::render(const RedeemSerialSelectState& state) {
    const auto s = pos_module::PosTexts::current();
    if (state.loading)
        message_->setText(s.loading_t());
    else if (!state.error.isEmpty())
        message_->setText(state.error);
    else if (state.serialGoods.empty())
        message_->setText(s.nothing_to_see_here());
    else
        message_->clear();
    // A hidden label takes no room in the column.
    message_->setVisible(!message_->text().isEmpty());
    // A change of the loading flag or the error alone keeps the row widgets; the first call has no
    // `shown_` and so builds them.
    if (!shown_ || shown_->serialGoods != state.serialGoods || shown_->serials != state.serials)
        renderRows(state);
    shown_ = state;
}

void RedeemSerialSelectPage::renderRows(const RedeemSerialSelectState& state) {
    // A redraw can be caused by a tap on one of these boxes, so the rows are deleted later and not
    // inside that box's own callback.
    for (auto* row : rowWidgets_) row->deleteLater();
    rowWidgets_.clear();
    boxes_.clear();
    for (const auto& goods : state.serialGoods) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 4, 0, 4);
        const bool ticked = state.isChosen(goods.number);
        // The number is captured by copy, as `goods` belongs to a state that may not outlive the
        // row. The new tick value is ignored, because the bloc flips the number by its own list.
        auto* box = new core_module::PavuCheckbox(ticked, [this, number = goods.number](bool) {
            bloc_->add(RedeemSerialSelectToggleEvent{number});
        });
        box->setAccessibleName(QString::fromStdString(goods.number));
        line->addWidget(box);
        line->addWidget(new QLabel(QString::fromStdString(goods.number)), 1);
        // Inserts before the stretch: with only the stretch the count is 1 and the row goes to 0,
        // the next one to 1.
        rows_->insertWidget(rows_->count() - 1, row);
        rowWidgets_.push_back(row);
        boxes_.push_back(box);
    }
}

void RedeemSerialSelectPage::confirm() {
    QStringList chosen;
    // With nothing chosen an empty list is popped, which still differs from the back button's
    // missing result.
    for (const auto& serial : bloc_->state().serials) chosen << QString::fromStdString(serial);
    redeemSerialSelectPop(this, QVariant(chosen));
}

}  // namespace pos_module
