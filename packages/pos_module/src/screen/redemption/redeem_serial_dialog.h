#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/redemption/redeem_serial_bloc.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
class PavuBarcodeScanner;
class PavuCheckbox;
}  // namespace core_module

namespace pos_module {

class RedeemCustomerSelectorView;

// One confirmed serial number of the redemption with its delete mark.
class RedeemSerialCell : public QWidget {
    Q_OBJECT
public:
    RedeemSerialCell(const QString& serial, std::function<void()> onDelete, QWidget* parent = nullptr);
    QWidget* deleteButton() const { return delete_; }
    const QString& serial() const { return serial_; }

private:
    QString serial_;
    QWidget* delete_ = nullptr;
};

// The confirmed numbers' title and their scrolled column, as the wide dialog and the narrow page
// show them.
struct RedeemConfirmedViews {
    QLabel* title = nullptr;
    QVBoxLayout* column = nullptr;
};
// The title, then the scrolled column taking the room left, added to `into`.
RedeemConfirmedViews addRedeemConfirmedSerials(QVBoxLayout* into);
// The numbers in place of `cells` under their title with their count; a cell's delete mark runs
// `onRemove` with its number.
void showRedeemConfirmedSerials(const RedeemConfirmedViews& views, const std::vector<std::string>& serials,
                                std::vector<RedeemSerialCell*>& cells,
                                const std::function<void(const std::string&)>& onRemove);

// The redemption of serial-tracked goods: the customer, the goods' total points, the serial
// table with its search, "All" box and pager, and the confirmed numbers.
class RedeemSerialDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 930;

    explicit RedeemSerialDialog(std::unique_ptr<RedeemSerialBloc> bloc, QWidget* parent = nullptr);
    ~RedeemSerialDialog() override;

    static QCoro::Task<> show(std::optional<data_module::MemberEntity> customer,
                              data_module::GoodsEntity item, std::vector<std::string> serials = {});

    RedeemSerialBloc& bloc() const { return *bloc_; }
    RedeemCustomerSelectorView* customerView() const { return customer_; }
    core_module::PavuBarcodeScanner* scanner() const { return scanner_; }
    QLineEdit* searchField() const { return search_; }
    QLabel* totalLabel() const { return total_; }
    // The rows shown: their "S/No" texts, numbers and boxes.
    const std::vector<QLabel*>& indexLabels() const { return indexes_; }
    const std::vector<QLabel*>& numberLabels() const { return numbers_; }
    const std::vector<core_module::PavuCheckbox*>& rowBoxes() const { return boxes_; }
    core_module::PavuCheckbox* allBox() const { return all_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* pageController() const { return pageController_; }
    const std::vector<RedeemSerialCell*>& confirmedCells() const { return cells_; }
    QWidget* confirmButton() const { return confirm_; }

    void render(const RedeemSerialState& state);
    void onBarcodeScanned(const QString& code);

private:
    void search(const QString& text);
    void renderTable(const RedeemSerialState& state);
    void renderConfirmed(const RedeemSerialState& state);

    std::unique_ptr<RedeemSerialBloc> bloc_;
    core_module::PavuBarcodeScanner* scanner_ = nullptr;
    RedeemCustomerSelectorView* customer_ = nullptr;
    QLabel* goodsName_ = nullptr;
    QLabel* total_ = nullptr;
    QLineEdit* search_ = nullptr;
    QGridLayout* table_ = nullptr;
    std::vector<QWidget*> tableCells_;
    std::vector<QLabel*> indexes_;
    std::vector<QLabel*> numbers_;
    std::vector<core_module::PavuCheckbox*> boxes_;
    core_module::PavuCheckbox* all_ = nullptr;
    QWidget* allHolder_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::NumberPaginatorController* pageController_ = nullptr;
    int shownFiltered_ = -1;
    RedeemConfirmedViews confirmed_;
    std::vector<RedeemSerialCell*> cells_;
    QWidget* confirm_ = nullptr;
    std::optional<RedeemSerialState> shown_;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
