#include "pos_module/src/screen/goods/spec/goods_mul_spec_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString GoodsMulSpecRouteArgs::toString() const {
    return posRouteArgsText(kClassName,
                            {{"key", posRouteArgsValue(key)}, {"goodsId", posRouteArgsValue(goodsId)}});
}

}  // namespace pos_module
