#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/member/list/member_list_bloc.h"
#include "pos_module/src/screen/member/member_route_args.h"

#include <QCoro/QCoroTask>
#include <QMetaType>
#include <QWidget>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {
class PavuSearchBar;
class PavuInfiniteListView;
}  // namespace core_module

namespace pos_module {

// What the list closes with in picker mode: the tapped member, or the confirmed ones.
struct MemberListResult {
    std::vector<data_module::MemberEntity> members;
};

// "Customer List" on a narrow screen: the store's members from the local database, searched by name
// or phone. As a browser a tap opens the profile; as a picker it closes with the tapped member, or,
// in multiple mode, toggles members and closes with them on Confirm.
class MemberListPage : public QWidget {
    Q_OBJECT
public:
    explicit MemberListPage(MemberListRouteArgs args, QWidget* parent = nullptr);
    ~MemberListPage() override;

    MemberListBloc* bloc() const { return bloc_.get(); }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    core_module::PavuInfiniteListView* list() const { return list_; }
    QWidget* addButton() const { return add_; }
    // Null unless the page picks several members.
    QWidget* confirmButton() const { return confirm_; }
    // The rows alive now (in and near the view), in list order.
    std::vector<QWidget*> rows() const;
    // Whether the row shows the check mark.
    static bool rowSelected(const QWidget* row);

    // The row's tap.
    void tapMember(const data_module::MemberEntity& member);
    QCoro::Task<> confirm();

private:
    void render(const MemberListState& state);
    QWidget* buildRow(int index);
    void addMember();
    void finish(std::optional<MemberListResult> result);

    MemberListRouteArgs args_;
    std::unique_ptr<MemberListBloc> bloc_;
    core_module::StreamSubscription states_;
    std::vector<data_module::MemberEntity> items_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    core_module::PavuInfiniteListView* list_ = nullptr;
    QWidget* add_ = nullptr;
    QWidget* confirm_ = nullptr;
    bool closed_ = false;
};

// Pushes the member list as a picker and answers the chosen members (one unless `multiple`), or none
// when the user went back.
struct SelectMembersParams {
    bool multiple = false;
    std::optional<std::vector<int64_t>> selectedIds;  // local ids chosen at the start
    bool supportOrder = true;
};
QCoro::Task<std::optional<std::vector<data_module::MemberEntity>>> selectMembers(
    SelectMembersParams params = {});

// The row of "MemberListRoute".
core_module::RouteDeclaration memberListRouteDeclaration();

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::MemberListResult)
