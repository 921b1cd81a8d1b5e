#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/goods_info_entity.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>

namespace erp_module {

class GoodsRepository;

// The goods' details as a picker asks them: once per goods while the picker is open, later asks
// answering the first details found.
class GoodsInfoCache {
public:
    // A failed ask says why and answers none; nothing is said, and nothing kept, once the asking
    // bloc (`alive`) has closed.
    QCoro::Task<std::optional<GoodsInfoEntity>> get(core_module::BlocAlive alive,
                                                    std::shared_ptr<GoodsRepository> repository,
                                                    int64_t goodsId, std::optional<int64_t> priceGradeId);

private:
    std::map<int64_t, GoodsInfoEntity> found_;
};

}  // namespace erp_module
