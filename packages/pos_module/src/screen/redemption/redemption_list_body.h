#pragma once

#include "core_module/src/ui/paging/pagination_wrapper.h"

class QLabel;
class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class LoadingIndicator;
}

namespace pos_module {

// The body of a redemption list under its bar: the content with a centred message and the loading
// indicator over it, taking the column's room, and the pager at the bottom right.
struct RedemptionListBody {
    QStackedLayout* stack = nullptr;
    QLabel* message = nullptr;
    core_module::LoadingIndicator* loading = nullptr;
    QWidget* loadingBox = nullptr;
    core_module::PaginationWrapper* pager = nullptr;
};

RedemptionListBody addRedemptionListBody(QVBoxLayout* column, QWidget* content,
                                         core_module::PaginationWrapper::Params pager);

}  // namespace pos_module
