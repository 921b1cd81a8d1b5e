/*
 * Looks a goods up in the map first and asks the repository only on a miss, keeping what a
 * successful answer holds. Failures and empty answers are not kept, so the next ask goes out
 * again.
 */
#include "erp_module/src/goods_picking/bloc/goods_info_cache.h"

#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/http/goods_repository.h"

#include <utility>

namespace erp_module {

QCoro::Task<std::optional<GoodsInfoEntity>> GoodsInfoCache::get(core_module::BlocAlive alive,
                                                                std::shared_ptr<GoodsRepository> repository,
                                                                int64_t goodsId,
                                                                std::optional<int64_t> priceGradeId) {
    if (const auto cached = found_.find(goodsId); cached != found_.end()) {
        GoodsInfoEntity info = cached->second;
        co_return info;
    }
    if (!repository) co_return std::nullopt;
    auto request = repository->crmAppGoodsInfo(goodsId, priceGradeId);
    const auto answer = co_await std::move(request);
    // Tested before found_ is touched: the map may belong to the closed bloc and be gone with it
    // by the time the answer arrives.
    if (!alive) co_return std::nullopt;
    if (answer.isLeft()) {
        core_module::showToast(QString::fromStdString(answer.left().message));
        co_return std::nullopt;
    }
    if (!answer.right()) co_return std::nullopt;
    found_[goodsId] = *answer.right();
    GoodsInfoEntity info = *answer.right();
    co_return info;
}

}  // namespace erp_module
