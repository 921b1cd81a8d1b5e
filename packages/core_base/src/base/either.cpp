#include "core_base/src/base/either.h"

#include <stdexcept>

namespace core_module::detail {

void throwIllegalEitherUse() {
    throw std::logic_error("Illegal use. You should check isRight before calling");
}

}  // namespace core_module::detail
