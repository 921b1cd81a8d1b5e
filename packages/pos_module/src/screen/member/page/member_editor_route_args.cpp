/*
 * Describes the editor's arguments as text, telling an edited member from a new one without
 * printing any of the member's data.
 */
#include "pos_module/src/screen/member/page/member_editor_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

QString MemberEditorRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName,
        {{"key", core_module::routeArgsValue(key)},
         {"member", member ? QStringLiteral("Instance of 'MemberEntity'") : QStringLiteral("null")},
         {"supportOrder", core_module::routeArgsValue(supportOrder)}});
}

}  // namespace pos_module
