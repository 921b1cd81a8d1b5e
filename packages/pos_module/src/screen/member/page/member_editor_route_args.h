#pragma once

#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "data_module/src/entity/member_entity.h"

#include <QString>

#include <optional>

namespace pos_module {

// The arguments of "MemberEditorRoute"; the default object creates a new member without
// "Confirm & order".
struct MemberEditorRouteArgs : core_module::NamedRouteArgs<"MemberEditorRouteArgs", true> {
    std::optional<data_module::MemberEntity> member;  // none: a new member
    bool supportOrder = false;                        // offers "Confirm & order"
    QString toString() const override;
};

}  // namespace pos_module
