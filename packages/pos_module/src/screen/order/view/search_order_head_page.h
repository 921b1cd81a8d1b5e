/*
 * Turns a set of entry controls into one SearchOrderFilterData. A filter comes in through Params
 * or setFilterData and goes out through onSearch. Menus, pickers, the owner and tests act through
 * the same public choose, pick, clear, toggle and refresh methods. Chosen values live in members
 * beside plain pointers to the controls, and such a pointer stays null on a tab without that
 * control.
 */
#pragma once

#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "pos_module/src/screen/search_order_filter_data.h"
#include "zq_extensions_kit/src/function_ext.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QHBoxLayout;

namespace core_module {
class PavuInputDropMenu;
class PavuInputField;
// Declared by name only, which is enough for the references and the QList in the declarations
// below. Code that calls a choose method needs the full type.
struct PavuSelector;
}  // namespace core_module

namespace pos_module {

class NoInputTextField;

// The search and filter panel over the order history list (orders tab) and the refund tab's sale
// list. It keeps what the cashier entered and hands a new filter to its owner on every search;
// it holds no list and sends nothing. Typed changes search 500 ms after the last one; choices,
// ranges and the refresh button search at once.
class SearchOrderHeadPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextMaxLength = 250;

    // Taken by value, so the panel has its own callback and starting filter. Whatever onSearch
    // captures must live as long as the panel, because a typed change calls it later, not during
    // the keystroke.
    struct Params {
        std::function<void(const SearchOrderFilterData&)> onSearch;
        data_module::POSDeskTab tab = data_module::POSDeskTab::orders;
        SearchOrderFilterData filterData;
        zq_extensions_kit::DebounceOptions debounce;  // tests move its clock by hand
    };

    explicit SearchOrderHeadPage(Params params, QWidget* parent = nullptr);
    // Declared here and defined where TextFieldParams is complete: the unique_ptr to it cannot be
    // destroyed while the type is only forward declared, so an inline default would not compile in
    // files that include this one.
    ~SearchOrderHeadPage() override;

    // The owner's rebuild: a filter unequal to the last one given fills the controls; no search.
    void setFilterData(const SearchOrderFilterData& filter);

    bool isRefundTab() const;
    bool expanded() const { return expanded_; }
    QWidget* secondRow() const { return secondRow_; }
    QWidget* thirdRow() const { return thirdRow_; }
    QWidget* filterButton() const { return filterButton_; }
    QWidget* refreshButton() const { return refreshButton_; }

    // The controls; null where the tab has none.
    core_module::PavuInputField* numberField() const { return numberField_; }
    core_module::PavuInputField* productField() const { return productField_; }
    core_module::PavuInputField* serialField() const { return serialField_; }
    core_module::PavuInputField* noteField() const { return noteField_; }
    core_module::PavuInputField* peopleField() const { return peopleField_; }
    core_module::PavuInputField* minPriceField() const { return minPriceField_; }
    core_module::PavuInputField* maxPriceField() const { return maxPriceField_; }
    NoInputTextField* memberField() const { return memberField_; }
    NoInputTextField* orderDateField() const { return orderDateField_; }
    NoInputTextField* createDateField() const { return createDateField_; }
    core_module::PavuInputDropMenu* noKindMenu() const { return noKindMenu_; }
    // Read through the DropDown record, whose menu pointer is null until the menu is built, so the
    // result needs a null check on a tab without it.
    core_module::PavuInputDropMenu* refundStatusMenu() const { return refundStatus_.menu; }
    core_module::PavuInputDropMenu* refundTypeMenu() const { return refundType_.menu; }
    core_module::PavuInputDropMenu* promotionTypeMenu() const { return promotionType_.menu; }
    core_module::PavuInputDropMenu* paymentStatusMenu() const { return paymentStatus_.menu; }
    core_module::PavuInputDropMenu* orderStatusMenu() const { return orderStatus_.menu; }
    // What a drop-down's field shows now: its label or its hint.
    QString shownText(const core_module::PavuInputDropMenu* menu) const;
    QString numberHint() const;

    // What the controls do, also called by their menus and pickers.
    void chooseNoKind(const core_module::PavuSelector& item);
    void chooseRefundStatus(const core_module::PavuSelector& item);
    void chooseRefundType(const core_module::PavuSelector& item);
    void choosePromotionType(const core_module::PavuSelector& item);
    void choosePaymentStatus(const core_module::PavuSelector& item);
    void chooseOrderStatus(const core_module::PavuSelector& item);
    void pickMember(const data_module::MemberEntity& member);
    void clearMember();
    void pickOrderDate(const QDate& start, const QDate& end);
    void pickCreateDate(const QDate& start, const QDate& end);
    void clearOrderDate();
    void clearCreateDate();
    void toggleExpanded();
    void refresh();

private:
    // Ties a menu to the field that shows its choice. The hint is kept so that the field can go
    // back to it when nothing is chosen. The number kind menu has no such record, only its
    // pointer.
    struct DropDown {
        core_module::PavuInputDropMenu* menu = nullptr;
        NoInputTextField* field = nullptr;
        QString hint;
    };
    void buildRows();
    QWidget* buildNumberField();
    QWidget* buildMemberField();
    // Returns the field itself and reports the widget that takes the tap through `tapArea`. The
    // flag tells the two ranges apart, true for the order date and false for the create date, as
    // in openDatePicker.
    NoInputTextField* buildDateField(const QString& hint, bool orderDate, QWidget** tapArea);
    core_module::PavuInputField* buildTextField(const QString& hint);
    QWidget* buildAmountRange();
    QWidget* buildDropDown(DropDown& dropDown, const QString& hint, QList<core_module::PavuSelector> items,
                           std::function<void(const core_module::PavuSelector&)> onChosen);
    QWidget* buildActions();
    // A coroutine member does not keep the panel alive: after a co_await, members may be used only
    // if the panel still exists.
    QCoro::Task<> openMemberPicker();
    QCoro::Task<> openDatePicker(bool orderDate);

    void setFieldText(core_module::PavuInputField* field, const QString& text);
    void search(bool clearData = false);
    void applyFilter(const SearchOrderFilterData& filter);
    void render();

    struct TextFieldParams;

    Params params_;
    std::unique_ptr<TextFieldParams> textParams_;
    // Kept for the panel's life because the waiting time must be shared between keystrokes. With
    // changes at 0 and 300 ms, one search runs at 800 ms; a new wrapper for each change would run
    // two.
    std::function<void()> onSearchDebounce_;
    bool expanded_ = false;
    bool applying_ = false;

    // Not optional, unlike most choices below: a number is searched as some kind from the start.
    int noKind_ = SearchOrderFilterData::kRetailOrderNo;
    QString noKindLabel_;
    // The entity is optional and separate from the id and name strings, so those two can be held
    // without a full member.
    std::optional<data_module::MemberEntity> pickedMember_;
    QString memberId_;
    QString memberName_;
    SearchOrderDateRange orderDate_;
    SearchOrderDateRange createDate_;
    // A plain string, so no choice and an empty value look alike here; in this pair the label is
    // the optional part, the reverse of the refund and promotion types.
    QString refundStatusValue_;
    std::optional<QString> refundStatusLabel_;
    std::optional<QString> refundTypeValue_;
    QString refundTypeLabel_;
    std::optional<QString> promotionTypeValue_;
    QString promotionTypeLabel_;
    // An empty optional means no choice, which leaves 0 free to be a real status value.
    std::optional<int> paymentStatusValue_;
    std::optional<int> orderStatusValue_;
    QString syncedOrderLabel_;

    // Plain pointers that own nothing: the controls belong to their Qt parents and must not be
    // deleted through these.
    core_module::PavuInputField* numberField_ = nullptr;
    core_module::PavuInputDropMenu* noKindMenu_ = nullptr;
    core_module::PavuInputField* productField_ = nullptr;
    core_module::PavuInputField* serialField_ = nullptr;
    core_module::PavuInputField* noteField_ = nullptr;
    core_module::PavuInputField* peopleField_ = nullptr;
    core_module::PavuInputField* minPriceField_ = nullptr;
    core_module::PavuInputField* maxPriceField_ = nullptr;
    NoInputTextField* memberField_ = nullptr;
    NoInputTextField* orderDateField_ = nullptr;
    NoInputTextField* createDateField_ = nullptr;
    DropDown refundStatus_;
    DropDown refundType_;
    DropDown promotionType_;
    DropDown paymentStatus_;
    DropDown orderStatus_;
    QWidget* secondRow_ = nullptr;
    QWidget* thirdRow_ = nullptr;
    QWidget* filterButton_ = nullptr;
    QWidget* refreshButton_ = nullptr;
};

}  // namespace pos_module
