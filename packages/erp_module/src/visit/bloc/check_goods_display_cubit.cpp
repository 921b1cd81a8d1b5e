/*
 * Loads the summary types of a feedback and keeps track of the selected one. The list lives in the
 * state as a whole: loading replaces it, a tap emits a changed copy, and selectedTypes() filters
 * it for the caller.
 */
#include "erp_module/src/visit/bloc/check_goods_display_cubit.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/visit/api/erp_visit_api.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

QString CheckGoodsDisplayInitial::toString() const {
    return QStringLiteral("CheckGoodsDisplayInitial(images: %1, retailerTypes: %2)")
        .arg(images.size())
        .arg(retailerTypes.size());
}

CheckGoodsDisplayCubit::CheckGoodsDisplayCubit() : BaseCubit(CheckGoodsDisplayInitial{}) {}

CheckGoodsDisplayCubit::~CheckGoodsDisplayCubit() {
    if (!isClosed()) close();
}

QCoro::Task<> CheckGoodsDisplayCubit::loadSummaryTypes(std::optional<int64_t> savedKey) {
    const auto alive = lifetime();
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    auto asking = getVisitSummaryType(*api);
    auto answer = co_await std::move(asking);
    if (!alive) co_return;
    core_module::ToastUtils::dismissLoading();
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return;
    }
    // An answer without a list becomes an empty list, which then replaces the types held so far.
    std::vector<RetailerTypeItem> types = answer.right().value_or(std::vector<RetailerTypeItem>{});
    // A saved key of 0 or below preselects nothing, and neither does a key that no type carries.
    if (savedKey && *savedKey > 0)
        for (auto& type : types)
            if (type.key == savedKey) type.selected = true;
    auto next = state();
    next.retailerTypes = std::move(types);
    emit(std::move(next));
}

void CheckGoodsDisplayCubit::selectSummaryType(std::size_t index) {
    auto next = state();
    // A row past the end changes nothing and emits nothing.
    if (index >= next.retailerTypes.size()) return;
    auto& tapped = next.retailerTypes[index];
    tapped.selected = true;
    // Compared by description, not by row. With A selected and B tapped, B is already true and the
    // loop sets A to false; another row with B's description would keep the flag it had.
    for (auto& type : next.retailerTypes)
        if (type.description != tapped.description) type.selected = false;
    emit(std::move(next));
}

std::vector<RetailerTypeItem> CheckGoodsDisplayCubit::selectedTypes() const {
    std::vector<RetailerTypeItem> selected;
    for (const auto& type : state().retailerTypes)
        if (type.selected == true) selected.push_back(type);
    return selected;
}

}  // namespace erp_module
