#pragma once

#include <functional>

class QVBoxLayout;
class QWidget;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
}  // namespace core_module

namespace pos_module {

// The column of a member's record tab: what the tab shows above, its page bar with a go-to-page
// field at the right below, hidden until there are records.
struct MemberRecordColumn {
    QVBoxLayout* content = nullptr;
    core_module::PaginationWrapper* pager = nullptr;
};
MemberRecordColumn buildMemberRecordColumn(QWidget* tab, int pageSize,
                                           core_module::NumberPaginatorController* controller,
                                           std::function<void(int page)> onPageChanged);

// The tab's "no data" view: shown centred in `content` while `empty`, gone otherwise.
void showMemberRecordsEmpty(bool empty, QWidget*& emptyView, QVBoxLayout* content);

}  // namespace pos_module
