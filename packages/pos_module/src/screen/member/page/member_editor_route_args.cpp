#include "pos_module/src/screen/member/page/member_editor_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString MemberEditorRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)},
                                         {"member", member ? QStringLiteral("Instance of 'MemberEntity'")
                                                           : QStringLiteral("null")},
                                         {"supportOrder", posRouteArgsValue(supportOrder)}});
}

}  // namespace pos_module
