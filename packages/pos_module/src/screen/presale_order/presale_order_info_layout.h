#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/presale_order/presale_order_info_content.h"
#include "pos_module/src/screen/presale_order/presale_order_info_sections.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace pos_module {

class NoteTextField;

// What the desk and mobile layouts share: they follow the bloc's state, showing the loading, retry
// or empty view, or the order with the note field (kept, with its text, from state to state), the
// amounts and Cancel and Check Out. A layout builds its order part and its top (date, customer,
// salesperson, lines) in its own look.
class PresaleOrderInfoLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    ~PresaleOrderInfoLayout() override;

    NoteTextField* noteField() const { return note_; }
    // Null while the state is not success, or without the right to show them.
    QWidget* dateControl() const { return date_; }
    QWidget* customerDelete() const { return customerDelete_; }
    QWidget* salesPersonDelete() const { return salesPersonDelete_; }
    const std::vector<PresaleOrderInfoSkuSection*>& lineSections() const { return sections_; }
    PresaleOrderInfoAmountSection* amountSection() const { return amounts_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* checkoutButton() const { return checkout_; }
    // The loading, retry or empty view; null in success.
    QWidget* statusView() const { return statusView_; }

protected:
    PresaleOrderInfoLayout(std::shared_ptr<PresaleOrderInfoBloc> bloc, std::function<void()> onCancel,
                           PresaleOrderInfoChoosers choosers, PresaleOrderInfoLayoutMode mode,
                           QWidget* parent);

    // Called once the layout is built: the state's content goes into `content` from now on.
    void start(QVBoxLayout* content);
    // The order part; it sets top_ and amountsHolder_ and places noteField() and the buttons.
    virtual QWidget* buildOrder() = 0;
    // Fills top_ anew for the state.
    virtual void renderTop(const PresaleOrderInfoState& state) = 0;
    // The area the status view is centred in.
    virtual QWidget* statusArea() = 0;

    // A line section for each line of the state, reporting its quantity to the bloc.
    PresaleOrderInfoSkuSection* lineSection(const data_module::SkuItem& line);
    QWidget* makeCancelButton();
    QWidget* makeCheckoutButton();

    std::shared_ptr<PresaleOrderInfoBloc> bloc_;
    PresaleOrderInfoChoosers choosers_;
    QVBoxLayout* top_ = nullptr;
    QVBoxLayout* amountsHolder_ = nullptr;
    QWidget* date_ = nullptr;
    QWidget* customer_ = nullptr;
    QWidget* salesPerson_ = nullptr;
    QWidget* customerDelete_ = nullptr;
    QWidget* salesPersonDelete_ = nullptr;
    std::vector<PresaleOrderInfoSkuSection*> sections_;

private:
    void render(const PresaleOrderInfoState& state);
    void renderStatus(const PresaleOrderInfoState& state);
    void renderOrder(const PresaleOrderInfoState& state);

    std::function<void()> onCancel_;
    PresaleOrderInfoLayoutMode mode_;
    std::optional<PresaleOrderInfoState> shown_;
    QVBoxLayout* content_ = nullptr;
    QWidget* statusView_ = nullptr;
    QWidget* order_ = nullptr;
    NoteTextField* note_ = nullptr;
    PresaleOrderInfoAmountSection* amounts_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* checkout_ = nullptr;
};

}  // namespace pos_module
