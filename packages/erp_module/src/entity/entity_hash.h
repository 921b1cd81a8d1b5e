#pragma once

#include <cstddef>

namespace erp_module {

// Folds one more field's hash into a record's hash (the boost recipe).
constexpr std::size_t combineHash(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

}  // namespace erp_module
