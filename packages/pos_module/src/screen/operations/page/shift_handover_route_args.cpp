#include "pos_module/src/screen/operations/page/shift_handover_route_args.h"

#include "pos_module/src/screen/pos_route_args_text.h"

namespace pos_module {

QString ShiftHandoverRouteArgs::toString() const {
    return posRouteArgsText(kClassName,
                            {{"key", posRouteArgsValue(key)},
                             {"forceDesktop", posRouteArgsValue(forceDesktop)},
                             {"repository", repository ? QStringLiteral("Instance of "
                                                                        "'ShiftHandoverRemoteRepository'")
                                                       : QStringLiteral("null")}});
}

QString ShiftHandoverRecordsRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)},
                                         {"bloc", QStringLiteral("Instance of 'ShiftHandoverBloc'")}});
}

QString ShiftHandoverDetailsRouteArgs::toString() const {
    return posRouteArgsText(kClassName, {{"key", posRouteArgsValue(key)},
                                         {"bloc", QStringLiteral("Instance of 'ShiftHandoverBloc'")},
                                         {"handoverId", QString::fromStdString(handoverId)}});
}

}  // namespace pos_module
