/*
 * Renders the arguments of the three shift routes as text, each passing its class name and a list
 * of name and value pairs to the shared formatter.
 */
#include "pos_module/src/screen/operations/page/shift_handover_route_args.h"

#include "core_module/src/router/route_args.h"

namespace pos_module {

// A shared repository has no text of its own, so only its presence is shown: a fixed instance text
// or null.
QString ShiftHandoverRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)},
                     {"forceDesktop", core_module::routeArgsValue(forceDesktop)},
                     {"repository", repository ? QStringLiteral("Instance of "
                                                                "'ShiftHandoverRemoteRepository'")
                                               : QStringLiteral("null")}});
}

// The bloc's text is constant and does not look at the pointer, so the output says nothing about
// whether one was set.
QString ShiftHandoverRecordsRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"bloc", QStringLiteral("Instance of 'ShiftHandoverBloc'")}});
}

QString ShiftHandoverDetailsRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"key", core_module::routeArgsValue(key)},
                                       {"bloc", QStringLiteral("Instance of 'ShiftHandoverBloc'")},
                                       {"handoverId", QString::fromStdString(handoverId)}});
}

}  // namespace pos_module
