/*
 * Two free functions lay out a record tab on widgets that belong to the caller. One builds the
 * content area and the page bar, the other swaps the "no data" view in and out. Nothing is stored
 * here, so the caller keeps the returned pointers and the view's pointer between calls.
 */
#include "pos_module/src/screen/member_profile/view/member_record_column.h"

#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

MemberRecordColumn buildMemberRecordColumn(QWidget* tab, int pageSize,
                                           core_module::NumberPaginatorController* controller,
                                           std::function<void(int page)> onPageChanged) {
    auto* column = new QVBoxLayout(tab);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    MemberRecordColumn parts;
    parts.content = new QVBoxLayout;
    // Stretch 1 gives the spare height to the content, which keeps the page bar at the bottom.
    column->addLayout(parts.content, 1);
    parts.pager = new core_module::PaginationWrapper({.total = 0,
                                                      .pageSize = pageSize,
                                                      .controller = controller,
                                                      .onPageChanged = std::move(onPageChanged),
                                                      .showPageInput = true},
                                                     tab);
    column->addLayout(core_module::pagerRowAtRight(parts.pager));
    parts.pager->hide();
    return parts;
}

void showMemberRecordsEmpty(bool empty, QWidget*& emptyView, QVBoxLayout* content) {
    // The caller's pointer doubles as the flag for "view is up", so repeating a call with the same
    // `empty` changes nothing.
    if (empty && !emptyView) {
        emptyView = new core_module::ListEmptyView({.text = pos_module::PosTexts::current().empty_data()});
        content->addWidget(emptyView, 1, Qt::AlignCenter);
    } else if (!empty && emptyView) {
        // deleteLater waits for the event loop, so hiding first takes the view off the screen at
        // once.
        emptyView->hide();
        emptyView->deleteLater();
        emptyView = nullptr;
    }
}

}  // namespace pos_module
