#pragma once

// The texts an editor keeps as typed, as its save body sends them: the editor lists each text
// member of its state once with the body's key, and the body's form writes them where its field of
// this type stands (sale_document_form.h).
//   const SaleDocumentTypedKey<DeliveryOrderCreationState> kDeliveryTypedTexts[] = {
//       {&DeliveryOrderCreationState::remark, "data"},
//   };
//   vo.typedTexts = saleDocumentTypedTexts(state, kDeliveryTypedTexts);

#include "zq_json_kit/src/json_field.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace erp_module {

// Key and text, in the editor's order.
struct SaleDocumentTypedTexts {
    std::vector<std::pair<std::string, std::string>> entries;
};

// A text member of an editor's state and the body's key for it.
template <class State>
using SaleDocumentTypedKey = zq_json_kit::Field<State, std::string>;

template <class State, std::size_t N>
SaleDocumentTypedTexts saleDocumentTypedTexts(const State& state,
                                              const SaleDocumentTypedKey<State> (&keys)[N]) {
    SaleDocumentTypedTexts texts;
    for (const auto& typed : keys) texts.entries.emplace_back(typed.key, state.*typed.member);
    return texts;
}

}  // namespace erp_module
