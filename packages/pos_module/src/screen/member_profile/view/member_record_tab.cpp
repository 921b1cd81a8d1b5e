/*
 * Base widget of the record tabs: the constructor stacks a content area over a hidden page bar,
 * and derived tabs fill the content and report through showRecordsEmpty whether there are records.
 * The table pointer starts null and is only hidden here, never created or shown.
 */
#include "pos_module/src/screen/member_profile/view/member_record_tab.h"

#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/table/pavu_table.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

namespace pos_module {

MemberRecordTab::MemberRecordTab(const QString& objectName,
                                 core_module::NumberPaginatorController* controller,
                                 std::function<void(int page)> onPageChanged, QWidget* parent)
    : QWidget(parent),
      pageController_(controller ? controller : new core_module::NumberPaginatorController(this)) {
    setObjectName(objectName);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    content_ = new QVBoxLayout;
    column->addLayout(content_, 1);
    // Takes pageController_ rather than the parameter, which may be null; the fallback controller
    // is a child of this tab and is deleted with it.
    pager_ = new core_module::PaginationWrapper({.total = 0,
                                                 .pageSize = kPageSize,
                                                 .controller = pageController_,
                                                 .onPageChanged = std::move(onPageChanged),
                                                 .showPageInput = true},
                                                this);
    column->addLayout(core_module::pagerRowAtRight(pager_));
    pager_->hide();
}

// Ends the state subscription while the child widgets still exist; QWidget's destructor deletes
// them afterwards.
MemberRecordTab::~MemberRecordTab() {
    states_.cancel();
}

void MemberRecordTab::showRecordsEmpty(bool empty) {
    // With `empty` false the table stays as it is, so a tab that has records again must show it
    // itself.
    if (empty && table_) table_->hide();
    if (empty && !empty_) {
        empty_ = new core_module::ListEmptyView({.text = pos_module::PosTexts::current().empty_data()});
        content_->addWidget(empty_, 1, Qt::AlignCenter);
    } else if (!empty && empty_) {
        empty_->hide();
        empty_->deleteLater();
        empty_ = nullptr;
    }
}

}  // namespace pos_module
