#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/cashier/mobile/cart_list_mobile_actions.h"

#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace core_module {
class CustomPopup;
}
namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

class CartChip;
class CartListBloc;
class EmptyPage;
class SkuCell;
class TaxAmountView;
struct CartListState;

// The cart page of the narrow layout: app bar with the "more" menu (suspend, clear), the order date
// and the "Add" menu, the customer, salesperson and note chips, the lines, the tax summary, the
// total and "Check Out". Drawn only from the states of the CartListBloc in DI and from the user's
// permissions.
class CartListMobileLayout : public QWidget {
    Q_OBJECT
public:
    explicit CartListMobileLayout(CartListMobileActions::Dialogs dialogs = {}, QWidget* parent = nullptr);
    ~CartListMobileLayout() override;

    void render(const CartListState& state);

    const CartListMobileActions& actions() const { return actions_; }
    core_module::CustomPopup* moreMenu() const { return more_; }
    core_module::CustomPopup* addMenu() const { return add_; }
    // The entries of the add menu as it opens now, in order.
    QStringList addMenuTitles() const;
    QWidget* dateRow() const { return dateRow_; }
    zu_devora_zar::SingleGestureDetector* dateCard() const { return dateCard_; }
    QString dateText() const;
    QWidget* chipRow() const { return chipRow_; }
    CartChip* memberChip() const { return memberChip_; }
    CartChip* salesPersonChip() const { return salesPersonChip_; }
    CartChip* noteChip() const { return noteChip_; }
    EmptyPage* emptyPage() const { return empty_; }
    // The line cells in the shown order.
    const std::vector<SkuCell*>& cells() const { return cells_; }
    TaxAmountView* taxView() const { return tax_; }
    QString totalText() const;
    QWidget* checkoutButton() const { return checkout_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildMoreMenu();
    QWidget* buildHeader();
    QWidget* buildAddMenu();
    QWidget* buildChips();
    QWidget* buildFooter();
    QWidget* menuContent(bool moreMenu, std::function<QCoro::Task<>()> close);
    void renderChips(const CartListState& state);
    void renderLines(const CartListState& state);

    CartListMobileActions actions_;
    std::shared_ptr<CartListBloc> bloc_;
    core_module::StreamSubscription subscription_;

    core_module::CustomPopup* more_ = nullptr;
    core_module::CustomPopup* add_ = nullptr;
    QWidget* dateRow_ = nullptr;
    zu_devora_zar::SingleGestureDetector* dateCard_ = nullptr;
    QLabel* dateLabel_ = nullptr;
    QWidget* chipRow_ = nullptr;
    QHBoxLayout* chipLayout_ = nullptr;
    CartChip* memberChip_ = nullptr;
    CartChip* salesPersonChip_ = nullptr;
    CartChip* noteChip_ = nullptr;
    QVBoxLayout* lines_ = nullptr;
    EmptyPage* empty_ = nullptr;
    std::vector<SkuCell*> cells_;
    TaxAmountView* tax_ = nullptr;
    QLabel* total_ = nullptr;
    QWidget* checkout_ = nullptr;
};

}  // namespace pos_module
