#pragma once

#include "core_base/src/base/stream.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
class PaginationWrapper;
}  // namespace core_module

namespace pos_module {

class MemberBloc;
struct MemberState;

// "Select Customer": the store's members 20 a page with search, their points and levels while
// the store uses points, and "Create" through the member editor. A tap on a row closes the dialog
// first, then hands the member on; the title's close hands nothing.
class SelectMemberDialog : public PosDialogFrame {
    Q_OBJECT
public:
    static constexpr int kWidth = 724;
    static constexpr int kRowHeight = 40;
    static constexpr int kVisibleRows = 6;
    // An on-screen keyboard taller than this leaves room for one row only.
    static constexpr int kKeyboardInset = 200;
    // The chosen member, and whether it was just created with "Confirm & order".
    using OnSelected = std::function<void(const data_module::MemberEntity& member, bool created)>;

    // showConfirmAndOrder: the member editor offers "Confirm & order" (callers attaching the
    // member to a sale).
    SelectMemberDialog(bool showConfirmAndOrder, OnSelected onSelected, QWidget* parent = nullptr);
    ~SelectMemberDialog() override;

    // Over the root navigator; completes when the dialog has closed (after a selection, the
    // callback has run by then).
    static QCoro::Task<> show(bool showConfirmAndOrder, OnSelected onSelected);

    MemberBloc* bloc() const { return bloc_.get(); }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* createButton() const { return create_; }
    QWidget* tableHeader() const { return header_; }
    QScrollArea* tableBody() const { return body_; }
    // The rows shown, top to bottom.
    QList<QWidget*> rows() const;
    core_module::PaginationWrapper* pagination() const { return pagination_; }

    void onSearch();
    void onPageChanged(int page);
    void selectRow(int index);
    QCoro::Task<> onAddMember();

    // Rows the body shows for an on-screen keyboard of that height.
    static int visibleRows(int keyboardHeight);

private:
    void render(const MemberState& state);
    void renderHeader(bool showPoints);
    QWidget* makeRow(const MemberState& state, int index);
    void fitBody();

    bool showConfirmAndOrder_;
    OnSelected onSelected_;
    std::unique_ptr<MemberBloc> bloc_;
    core_module::StreamSubscription states_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    QWidget* create_ = nullptr;
    QWidget* header_ = nullptr;
    QVBoxLayout* headerHolder_ = nullptr;
    QScrollArea* body_ = nullptr;
    QWidget* rowsBox_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    core_module::PaginationWrapper* pagination_ = nullptr;
    std::vector<data_module::MemberEntity> shownMembers_;
    std::optional<bool> shownPoints_;
};

}  // namespace pos_module
