#pragma once

#include "core_base/src/value_object/quantity_element.h"

namespace pos_module {

// True when `a` is not less than `b` read as a quantity, compared at four decimals; whether
// either side was unreadable plays no part.
template <class B>
bool isQuantityAtLeast(const core_module::QuantityElement& a, const B& b) {
    return a.compareTo(core_module::QuantityElement::from(b)) >= 0;
}

}  // namespace pos_module
