#include "erp_module/src/entity/base_category_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

namespace {

template <class T>
Json categoryValue(const Required<T>& field) {
    return field.isSet() ? Json(field.get()) : Json(nullptr);
}

}  // namespace

BaseCategoryEntity BaseCategoryEntity::fromJson(const Json& map) {
    return codec::readEntity<BaseCategoryEntity>(map);
}

// By hand rather than by the codec, which fails on an unset required field: here it is null.
Json BaseCategoryEntity::toJson() const {
    Json out(Json::value_t::object);
    out["id"] = categoryValue(id);
    out["pid"] = categoryValue(pid);
    out["name"] = categoryValue(name);
    if (sub) {
        Json children(Json::value_t::array);
        for (const auto& child : *sub) children.push_back(child.toJson());
        out["sub"] = std::move(children);
    } else {
        out["sub"] = nullptr;
    }
    return out;
}

}  // namespace erp_module
