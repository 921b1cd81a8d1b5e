/*
 * Turns bloc states into widgets: a state whose page status is success goes to the order view, and
 * others go to a status view. A derived constructor calls start(), which creates the note field,
 * subscribes to the bloc and draws the current state. The order part is built once and then hidden
 * or shown, while its top and amounts are replaced inside it. Taps go back to the bloc as events,
 * and the next state redraws the view.
 */
#include "pos_module/src/screen/presale_order/presale_order_info_layout.h"

#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/dialog/note_text_field.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"
#include "pos_module/src/ui/drop_later.h"

#include <QVBoxLayout>

namespace pos_module {

PresaleOrderInfoLayout::PresaleOrderInfoLayout(std::shared_ptr<PresaleOrderInfoBloc> bloc,
                                               std::function<void()> onCancel,
                                               PresaleOrderInfoChoosers choosers,
                                               PresaleOrderInfoLayoutMode mode, QWidget* parent)
    : QWidget(parent),
      bloc_(std::move(bloc)),
      choosers_(PresaleOrderInfoChoosers::withDefaults(std::move(choosers))),
      onCancel_(std::move(onCancel)),
      mode_(mode) {}

PresaleOrderInfoLayout::~PresaleOrderInfoLayout() {
    disposeBag().dispose();  // no state reaches a layout being taken apart
}

// The note field must exist before the first render, because buildOrder() places it.
void PresaleOrderInfoLayout::start(QVBoxLayout* content) {
    content_ = content;
    note_ = presaleOrderInfoNoteField(bloc_);
    disposeBag().add(bloc_->stream().listen([this](const PresaleOrderInfoState& state) { render(state); }));
    render(bloc_->state());
}

void PresaleOrderInfoLayout::render(const PresaleOrderInfoState& state) {
    if (state.pageStatus == core_module::DataLoadingStatus::success)
        renderOrder(state);
    else
        renderStatus(state);
    // Stored last, so that both renderers can compare the new state with the one shown before.
    shown_ = state;
}

void PresaleOrderInfoLayout::renderStatus(const PresaleOrderInfoState& state) {
    if (shown_ && shown_->pageStatus == state.pageStatus && statusView_) return;
    // Hidden rather than dropped, so the note field inside keeps its text through a reload.
    if (order_) order_->hide();
    dropLater(statusView_);
    QWidget* area = statusArea();
    auto* centred = new QVBoxLayout(area);
    centred->addWidget(presaleOrderInfoStatusView(state, bloc_), 0, Qt::AlignCenter);
    statusView_ = area;
    content_->addWidget(area, mode_ == PresaleOrderInfoLayoutMode::mobile ? 1 : 0);
}

void PresaleOrderInfoLayout::renderOrder(const PresaleOrderInfoState& state) {
    dropLater(statusView_);
    if (!order_)
        content_->addWidget(order_ = buildOrder(), mode_ == PresaleOrderInfoLayoutMode::mobile ? 1 : 0);
    order_->show();
    if (!shown_ || !presaleOrderInfoSameTop(*shown_, state)) {
        dropLayoutItemsLater(top_);
        // renderTop() may leave some of these unset, so they are cleared first and cannot point at
        // dropped widgets.
        date_ = customer_ = salesPerson_ = customerDelete_ = salesPersonDelete_ = nullptr;
        sections_.clear();
        renderTop(state);
    }
    dropLayoutItemsLater(amountsHolder_);
    amounts_ = new PresaleOrderInfoAmountSection(mode_, state.depositToPay, state.balanceDue);
    amountsHolder_->addWidget(amounts_);
}

// The handler holds its own copies of the bloc pointer and the line's id, so it does not depend on
// `line` outliving the call.
PresaleOrderInfoSkuSection* PresaleOrderInfoLayout::lineSection(const data_module::SkuItem& line) {
    auto* section = new PresaleOrderInfoSkuSection(
        line, mode_, [bloc = bloc_, id = line.id](core_module::QuantityElement quantity) {
            bloc->add(PresaleOrderInfoSkuQtyChanged{.id = id, .quantity = quantity});
        });
    sections_.push_back(section);
    return section;
}

QWidget* PresaleOrderInfoLayout::makeCancelButton() {
    cancel_ = makePosDialogOutlineButton(pos_module::PosTexts::current().cancel_t(), [this] {
        if (onCancel_) onCancel_();
    });
    return cancel_;
}

QWidget* PresaleOrderInfoLayout::makeCheckoutButton() {
    checkout_ = makePosDialogFilledButton(pos_module::PosTexts::current().check_out(),
                                          [bloc = bloc_] { bloc->add(PresaleOrderInfoCheckout{}); });
    return checkout_;
}

}  // namespace pos_module
