#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/presale_order/presale_order_info_content.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace core_module {
class CommonDialogHeader;
}

namespace pos_module {

class NoteTextField;
class PresaleOrderInfoAmountSection;
class PresaleOrderInfoSkuSection;

// The pre-sale order as a dialog box 546 wide: the header with its close button, then by state the
// loading, retry or empty view, or the order: date row, customer and salesperson cards, the lines,
// the note field, the amounts, Cancel and Check Out.
class PresaleOrderInfoDeskLayout : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    static constexpr int kWidth = 546;
    static constexpr int kStatusHeight = 500;
    static constexpr int kLinesMaxHeight = 150;
    static constexpr int kLinesSpacing = 10;

    PresaleOrderInfoDeskLayout(std::shared_ptr<PresaleOrderInfoBloc> bloc, std::function<void()> onCancel,
                               PresaleOrderInfoChoosers choosers = {}, QWidget* parent = nullptr);
    ~PresaleOrderInfoDeskLayout() override;

    core_module::CommonDialogHeader* header() const { return header_; }
    NoteTextField* noteField() const { return note_; }
    // Null while the state is not success, or without the right to show them.
    QWidget* dateControl() const { return date_; }
    QWidget* customerCard() const { return customer_; }
    QWidget* salesPersonCard() const { return salesPerson_; }
    QWidget* customerDelete() const { return customerDelete_; }
    QWidget* salesPersonDelete() const { return salesPersonDelete_; }
    QScrollArea* linesArea() const { return lines_; }
    const std::vector<PresaleOrderInfoSkuSection*>& lineSections() const { return sections_; }
    PresaleOrderInfoAmountSection* amountSection() const { return amounts_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* checkoutButton() const { return checkout_; }
    // The loading, retry or empty view; null in success.
    QWidget* statusView() const { return statusView_; }

    QCoro::Task<> onDateChanged();
    void onCustomerChanged();
    QCoro::Task<> onSalesPersonChanged();

    // "--" when there is no value or it is empty.
    static QString cardValue(const std::optional<std::string>& name);

private:
    void render(const PresaleOrderInfoState& state);
    void renderStatus(const PresaleOrderInfoState& state);
    void renderOrder(const PresaleOrderInfoState& state);
    QWidget* buildOrder();
    QWidget* buildCard(const QString& icon, const QString& label, const QString& value, std::function<void()> onTap,
                       std::function<void()> onDelete, QWidget** deleteIcon);
    void buildLines(const PresaleOrderInfoState& state);

    std::shared_ptr<PresaleOrderInfoBloc> bloc_;
    std::function<void()> onCancel_;
    PresaleOrderInfoChoosers choosers_;
    std::optional<PresaleOrderInfoState> shown_;
    core_module::CommonDialogHeader* header_ = nullptr;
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
    QScrollArea* lines_ = nullptr;
    std::vector<PresaleOrderInfoSkuSection*> sections_;
    PresaleOrderInfoAmountSection* amounts_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* checkout_ = nullptr;
};

}  // namespace pos_module
