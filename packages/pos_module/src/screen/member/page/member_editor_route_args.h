#pragma once

#include "core_module/src/router/route.h"
#include "data_module/src/entity/member_entity.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "MemberEditorRoute"; the default object creates a new member without
// "Confirm & order".
struct MemberEditorRouteArgs : core_module::RouteArgs {
    static constexpr const char* kClassName = "MemberEditorRouteArgs";
    static constexpr bool kHasDefault = true;
    std::optional<QString> key;
    std::optional<data_module::MemberEntity> member;  // none: a new member
    bool supportOrder = false;                        // offers "Confirm & order"
    QString className() const override { return kClassName; }
    QString toString() const override;
};

}  // namespace pos_module
