#pragma once

#include "core_base/src/base/stream.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
class PavuTable;
}  // namespace core_module

namespace pos_module {

// A record tab of the member profile: what the tab shows above, its page bar with a go-to-page
// field at the right below, hidden until there are records. Each tab renders its own state.
class MemberRecordTab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageSize = 20;

    ~MemberRecordTab() override;

    // What shows now; null when not shown.
    QWidget* emptyView() const { return empty_; }
    core_module::PavuTable* table() const { return table_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* pageController() const { return pageController_; }

protected:
    // `controller` moves the page bar (the bloc's); none: the tab keeps one of its own. The bar
    // reports the page the cashier picks to `onPageChanged`.
    MemberRecordTab(const QString& objectName, core_module::NumberPaginatorController* controller,
                    std::function<void(int page)> onPageChanged, QWidget* parent);

    // The "no data" view centred in the content and the table hidden while `empty`; the view gone
    // otherwise.
    void showRecordsEmpty(bool empty);

    core_module::NumberPaginatorController* pageController_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QWidget* empty_ = nullptr;
    core_module::PavuTable* table_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
