#pragma once

#include "core_base/src/base/stream.h"
#include "data_module/src/domain/value_object/local_date_time.h"

#include <QKeySequence>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace data_module {
struct SkuItem;
}

namespace pos_module {

class CartHeaderRow;
class CartKeyboardShortcutsView;
class CartListBloc;
class SkuDeskCell;
class TaxAmountView;
struct CartListState;
struct CartPermissions;

// The cart side of the desktop cashier: the order date, customer and salesperson rows, the lines,
// the tax summary, the total and "Check Out", beside a column of line actions. It follows the
// CartListBloc from DI; selecting and deleting a line go to that bloc, every other action to the
// cashier page's callbacks.
class CartListDeskLayout : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 456;
    static constexpr int kActionWidth = 80;

    struct Callbacks {
        std::function<void()> onCheckout;
        std::function<void()> onMember;
        std::function<void()> onDeleteMember;
        std::function<void()> onChangeQuantity;
        std::function<void()> onAddPromotion;
        std::function<void()> onRemark;
        std::function<void()> onChangePrice;
        std::function<void()> onSalesPerson;
        std::function<void()> onDeleteSalesPerson;
        std::function<void()> onDateTime;
        std::function<void(int64_t, const data_module::SkuItem&)> onAddSkuPromotion;
    };

    explicit CartListDeskLayout(Callbacks callbacks, QWidget* parent = nullptr);
    ~CartListDeskLayout() override;

    // Shows the state (the bloc's states arrive here by themselves).
    void render(const CartListState& state);

    // The action buttons' texts, top to bottom.
    QStringList actionTitles() const;
    QWidget* actionButton(const QString& title) const;
    QWidget* dateRow() const { return dateRow_; }
    QLabel* dateText() const { return dateText_; }
    // How many times the date text was written.
    int dateRebuilds() const { return dateRebuilds_; }
    CartHeaderRow* memberRow() const { return memberRow_; }
    CartHeaderRow* salesPersonRow() const { return salesPersonRow_; }
    CartKeyboardShortcutsView* shortcutsView() const { return shortcuts_; }
    // The line cells in the shown order.
    std::vector<SkuDeskCell*> cells() const;
    TaxAmountView* taxView() const { return tax_; }
    QString totalLabelText() const;
    QString totalAmountText() const;
    QWidget* checkoutButton() const { return checkout_; }
    QScrollArea* cartScroll() const { return scroll_; }
    // The scrolling content's first shown item (date, member or salesperson row, or the header).
    QWidget* firstScrollItem() const;

private:
    void addActionShortcut(const QKeySequence& key, std::function<void()>* callback, bool salesPerson);
    QWidget* actionButtonOf(const std::function<void()>* callback) const;
    QWidget* buildCartBox();
    QWidget* buildActionColumn();
    void renderActions(const CartPermissions& flags);
    void renderDate(const data_module::LocalDateTime& time);
    void renderLines(const CartListState& state);
    void addToBloc(int64_t kind, int64_t index);
    SkuDeskCell* takeSpareCell();
    void putAway(SkuDeskCell* cell);

    Callbacks callbacks_;
    std::shared_ptr<CartListBloc> bloc_;
    core_module::StreamSubscription subscription_;

    QVBoxLayout* actionColumn_ = nullptr;
    // What the action column shows: a render makes its buttons again only when this differs.
    struct ShownAction {
        QString title;
        QString name;  // what a reader says
        std::function<void()>* callback = nullptr;
        bool operator==(const ShownAction&) const = default;
    };
    std::vector<ShownAction> shownActionsFor(const CartPermissions& flags);
    std::optional<std::vector<ShownAction>> shownActions_;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QWidget* dateRow_ = nullptr;
    QLabel* dateText_ = nullptr;
    std::optional<QString> shownDate_;  // the date as written
    int dateRebuilds_ = 0;
    CartHeaderRow* memberRow_ = nullptr;
    CartHeaderRow* salesPersonRow_ = nullptr;
    QWidget* header_ = nullptr;
    QWidget* pinnedHeader_ = nullptr;
    QWidget* linesBox_ = nullptr;
    QVBoxLayout* lines_ = nullptr;
    CartKeyboardShortcutsView* shortcuts_ = nullptr;
    std::map<int64_t, std::vector<SkuDeskCell*>> cellsById_;
    std::vector<SkuDeskCell*> shownCells_;
    static constexpr std::size_t kSpareCells = 8;
    std::vector<SkuDeskCell*> spareCells_;  // of removed lines, hidden in the list
    TaxAmountView* tax_ = nullptr;
    QLabel* totalLabel_ = nullptr;
    QLabel* totalAmount_ = nullptr;
    QWidget* checkout_ = nullptr;
};

}  // namespace pos_module
