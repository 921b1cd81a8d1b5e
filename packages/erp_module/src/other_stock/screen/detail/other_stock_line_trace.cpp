/*
 * Collects what the trace sheet of one line shows and then opens it through the given function. A
 * line with a batch name first asks the server for matching batch records; a line with serials
 * alone goes straight to the sheet.
 */
#include "erp_module/src/other_stock/screen/detail/other_stock_line_trace.h"

#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/other_stock/bloc/other_stock_detail_view_model.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr int64_t kOtherStockTraceBatchPageSize = 20;

bool otherStockTraceBlank(const std::optional<std::string>& text) {
    return !text || text->empty();
}

}  // namespace

GoodsBatchEntity otherStockTraceBatch(const OtherStockDetailItemViewModel& line,
                                      const std::optional<BatchEntity>& found) {
    // Must be trimmed as in otherStockLineTrace, which compares the trimmed name with the records
    // found.
    const std::string batch =
        QString::fromStdString(line.item.batch.value_or(std::string())).trimmed().toStdString();
    // The two entity types are bridged through JSON. Without a match the record starts from an
    // empty object and is filled from the line alone.
    GoodsBatchEntity record = GoodsBatchEntity::fromJson(found ? found->toJson() : Json::object());
    record.batch = batch;
    record.number = found && found->number ? *found->number : batch;
    // The server's dates take precedence; the line's dates only fill blanks.
    if (otherStockTraceBlank(record.productionDate)) record.productionDate = line.item.productionDate;
    if (otherStockTraceBlank(record.dueDate)) record.dueDate = line.item.dueDate;
    return record;
}

// The line is taken by value because the coroutine outlives the call, and item below refers into
// it across the wait.
QCoro::Task<> otherStockLineTrace(OtherStockDetailItemViewModel line, QPointer<QWidget> owner,
                                  std::function<void(OtherStockTraceSheet sheet)> open) {
    const auto& item = line.item;
    const std::string batch =
        QString::fromStdString(item.batch.value_or(std::string())).trimmed().toStdString();
    std::optional<GoodsBatchEntity> record;
    // A name of spaces only is empty after trimming, so it causes no request and record stays
    // unset.
    if (!batch.empty()) {
        const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
        if (!api) co_return;
        SaleDetailLoading loading;
        auto asking =
            getWarehouseBatchList(*api, item.goodSpecificsInfoId.value_or(0), item.goodsId.value_or(0),
                                  item.warehouseId.value_or(0), kOtherStockTraceBatchPageSize, 1);
        const auto answer = co_await std::move(asking);
        // Ended before the answer is examined, so it is over on the error path too.
        loading.done();
        if (answer.isLeft()) {
            core_module::showToast(QString::fromStdString(answer.left().message));
            co_return;
        }
        std::optional<BatchEntity> found;
        for (const auto& candidate : answer.right().value_or(PageEntity<BatchEntity>{}).dataOrEmpty())
            if (candidate.number == batch) {
                found = candidate;
                break;
            }
        record = otherStockTraceBatch(line, found);
    }
    // Checked after the wait, during which the owner may have been destroyed.
    if (!owner || !open) co_return;
    open({.stockIn = isOtherStockIn(line.type),
          .serial = item.serial,
          .batch = record,
          .unitName = item.multiUnitInfoName
                          ? std::optional<QString>(QString::fromStdString(*item.multiUnitInfoName))
                          : std::nullopt});
}

}  // namespace erp_module
