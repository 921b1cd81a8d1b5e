#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/src/screen/member/editor/member_editor_state.h"
#include "pos_module/src/screen/member_profile/view/member_profile_view.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
class PaginationWrapper;
}  // namespace core_module

namespace pos_module {

class MemberBloc;
class MemberCouponBloc;
struct MemberState;

// One member of the list: the name and the masked phone; the selected one tinted and outlined.
class MemberItemView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 46;
    MemberItemView(const data_module::MemberEntity& member, bool selected, std::function<void()> onTap,
                   QWidget* parent = nullptr);
    bool selected() const { return selected_; }
    // The row's tap, as the mouse and the accessibility interface give it.
    void tap();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool selected_;
    std::function<void()> onTap_;
};

// The left panel of the member tab: the selected member's name and "Add Customer", the search bar,
// the page of members and its page bar.
class MemberListView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 434;
    static constexpr int kPageSize = 20;

    struct Options {
        std::function<void()> onAdd;
        std::function<void(const data_module::MemberEntity&)> onRowTap;
    };

    MemberListView(MemberBloc& bloc, Options options, QWidget* parent = nullptr);
    ~MemberListView() override;

    // Back to page 1 with the current search text.
    void showFirstPage();
    // The page bar's report: the page counted from 1.
    void loadPage(int page);

    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    QWidget* addLink() const { return add_; }
    core_module::TextView* headerName() const { return headerName_; }
    QWidget* emptyView() const { return empty_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    const std::vector<MemberItemView*>& rows() const { return rows_; }

private:
    void render(const MemberState& state);

    MemberBloc& bloc_;
    Options options_;
    std::vector<data_module::MemberEntity> shownMembers_;
    std::optional<int64_t> shownSelected_;
    bool rendered_ = false;
    core_module::TextView* headerName_ = nullptr;
    QWidget* add_ = nullptr;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    QWidget* listArea_ = nullptr;
    QWidget* empty_ = nullptr;
    std::vector<MemberItemView*> rows_;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::StreamSubscription states_;
};

// The dashboard's member tab: the member list beside the selected member's profile. It owns the
// member bloc and the coupon bloc for its life; the coupon tab follows the selected member.
class MemberPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The member editor dialog; MemberEditorDialog::show when empty.
        std::function<QCoro::Task<std::optional<MemberEditorResult>>(
            std::optional<data_module::MemberEntity>)>
            editor;
        MemberProfileView::Options profile;
    };

    explicit MemberPage(Options options = {}, QWidget* parent = nullptr);
    ~MemberPage() override;

    MemberBloc& bloc() const { return *bloc_; }
    MemberCouponBloc& couponBloc() const { return *couponBloc_; }
    MemberListView* listView() const { return list_; }
    MemberProfileView* profileView() const { return profile_; }

    // A row's tap: the profile's first tab, then the member.
    void selectMember(const data_module::MemberEntity& member);
    QCoro::Task<> addMember();
    QCoro::Task<> editMember();

private:
    void followSelection(const MemberState& state);

    Options options_;
    std::unique_ptr<MemberBloc> bloc_;
    std::unique_ptr<MemberCouponBloc> couponBloc_;
    std::optional<int64_t> selectedId_;
    MemberListView* list_ = nullptr;
    MemberProfileView* profile_ = nullptr;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription tabChanges_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The page of "MemberRoute", the dashboard's "MemberTab".
QWidget* buildMemberRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
