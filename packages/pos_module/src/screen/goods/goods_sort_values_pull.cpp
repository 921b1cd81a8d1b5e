/*
 * Pulls stock or sales figures from the server into a map from goods id to number, then hands the
 * whole map to the repository in one write. The pages are awaited one after another, and the page
 * helper tells the loop whether to go on. A failed page therefore looks the same as the last one:
 * the loop stops and the figures gathered so far are kept.
 */
#include "pos_module/src/screen/goods/goods_sort_values_pull.h"

#include "core_base/src/di/di.h"
#include "data_module/src/entity/pos_statistics_entity.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/product_page_vo.h"
#include "pos_module/src/repository/goods_repository.h"
#include "zq_http_kit/src/api_service.h"

#include <map>

namespace pos_module {

namespace {

// Quantities are held as integers in ten-thousandths: 25000 becomes 2.5. A missing or null
// quantity counts as 0, so the goods still gets an entry.
double sortValueNumber(const std::optional<core_module::QuantityElement>& quantity) {
    if (!quantity || quantity->isNull) return 0;
    return static_cast<double>(quantity->value) / 10000.0;
}

// A server that answers every page number with records would otherwise be asked for ever.
bool sortValuesHasNextPage(const data_module::PageCounts& counts, int64_t page) {
    // With 3 pages counted, pages 1 and 2 answer true and page 3 false. Without a count the pull
    // goes on until a page fails or comes back empty.
    return !counts.pages || page < *counts.pages;
}

// One page into the map; false when the pull ends here.
QCoro::Task<bool> sortValuesPullPage(std::shared_ptr<zq_http_kit::ApiService> api,
                                     data_module::GoodsSortField field, int64_t storeId, int64_t page,
                                     std::map<int64_t, double>* values) {
    ProductPageVo query;
    query.page = page;
    query.size = kSortValuesPageSize;
    query.pageType = 1;
    query.storeId = storeId;
    if (field == data_module::GoodsSortField::stock) {
        // The common paging fields are filled once and copied into the base part of the specific
        // query.
        ProductStockVo stockQuery;
        static_cast<ProductPageVo&>(stockQuery) = query;
        auto request = listProductStock(*api, stockQuery);
        const auto answer = co_await std::move(request);
        if (answer.isLeft() || !answer.right() || answer.right()->data.empty()) co_return false;
        // Records without a goods id are skipped; an id met again, also on a later page,
        // overwrites the earlier figure.
        for (const auto& record : answer.right()->data)
            if (record.goodsId) (*values)[*record.goodsId] = sortValueNumber(record.availableStockCount);
        co_return sortValuesHasNextPage(*answer.right(), page);
    }
    ProductSalesVolumeVo salesQuery;
    static_cast<ProductPageVo&>(salesQuery) = query;
    auto request = listProductSalesVolume(*api, salesQuery);
    const auto answer = co_await std::move(request);
    if (answer.isLeft() || !answer.right() || answer.right()->data.empty()) co_return false;
    for (const auto& record : answer.right()->data)
        if (record.goodsId) (*values)[*record.goodsId] = sortValueNumber(record.sales);
    co_return sortValuesHasNextPage(*answer.right(), page);
}

}  // namespace

QCoro::Task<bool> pullGoodsSortValues(std::shared_ptr<GoodsRepository> repository, int64_t storeId,
                                      data_module::GoodsSortField field) {
    if (field == data_module::GoodsSortField::newProducts) co_return false;
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api || !repository) co_return false;
    std::map<int64_t, double> values;
    for (int64_t page = 1;; ++page) {
        // The page writes through a pointer to the local map, which stays valid because the page
        // is awaited before the loop moves on.
        auto pull = sortValuesPullPage(api, field, storeId, page, &values);
        const bool more = co_await std::move(pull);
        if (!more) break;
    }
    // With nothing received the repository is not called, so the stored figures are left alone.
    if (values.empty()) co_return false;
    auto write = repository->updateSortValues(storeId, field, std::move(values));
    co_return co_await std::move(write);
}

}  // namespace pos_module
