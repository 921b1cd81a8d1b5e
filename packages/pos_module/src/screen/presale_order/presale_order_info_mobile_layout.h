#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/presale_order/presale_order_info_content.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace pos_module {

class NoteTextField;
class PresaleOrderInfoAmountSection;
class PresaleOrderInfoSkuSection;

// The pre-sale order as a full page for a narrow window: the app bar "Pre-sale Information", then by
// state the loading, retry or empty view, or the order scrolling over the amounts and a bottom bar
// with Cancel and Check Out.
class PresaleOrderInfoMobileLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    static constexpr int kLinesSpacing = 10;

    PresaleOrderInfoMobileLayout(std::shared_ptr<PresaleOrderInfoBloc> bloc, std::function<void()> onCancel,
                                 PresaleOrderInfoChoosers choosers = {}, QWidget* parent = nullptr);
    ~PresaleOrderInfoMobileLayout() override;

    NoteTextField* noteField() const { return note_; }
    // Null while the state is not success, or without the right to show them.
    QWidget* dateControl() const { return date_; }
    QWidget* customerControl() const { return customer_; }
    QWidget* salesPersonControl() const { return salesPerson_; }
    QWidget* customerDelete() const { return customerDelete_; }
    QWidget* salesPersonDelete() const { return salesPersonDelete_; }
    const std::vector<PresaleOrderInfoSkuSection*>& lineSections() const { return sections_; }
    PresaleOrderInfoAmountSection* amountSection() const { return amounts_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* checkoutButton() const { return checkout_; }
    QWidget* statusView() const { return statusView_; }

    // The choosers of the parts the body builds; each drops its answer once that part is gone.
    QCoro::Task<> onDateChanged();
    QCoro::Task<> onCustomerChanged();
    QCoro::Task<> onSalesPersonChanged();

private:
    void render(const PresaleOrderInfoState& state);
    void renderStatus(const PresaleOrderInfoState& state);
    void renderOrder(const PresaleOrderInfoState& state);
    QWidget* buildOrder();
    QWidget* buildControl(const QString& icon, const std::optional<std::string>& name, const QString& addText,
                          std::function<void()> onTap, std::function<void()> onDelete, QWidget** deleteIcon);

    std::shared_ptr<PresaleOrderInfoBloc> bloc_;
    std::function<void()> onCancel_;
    PresaleOrderInfoChoosers choosers_;
    std::optional<PresaleOrderInfoState> shown_;
    QVBoxLayout* content_ = nullptr;
    QWidget* statusView_ = nullptr;
    QWidget* order_ = nullptr;
    QVBoxLayout* top_ = nullptr;
    QVBoxLayout* amountsHolder_ = nullptr;
    NoteTextField* note_ = nullptr;
    QWidget* date_ = nullptr;
    QWidget* customer_ = nullptr;
    QWidget* salesPerson_ = nullptr;
    QWidget* customerDelete_ = nullptr;
    QWidget* salesPersonDelete_ = nullptr;
    std::vector<PresaleOrderInfoSkuSection*> sections_;
    PresaleOrderInfoAmountSection* amounts_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* checkout_ = nullptr;
};

}  // namespace pos_module
