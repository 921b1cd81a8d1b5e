/*
 * Turns a dashboard state into text and into a hash. toString passes stateText one callable for
 * each value type worded here, two of them going through the dashboardText overloads. qHash takes
 * its own path and mixes values straight from the state into one running seed.
 */
#include "pos_module/src/screen/dashboard/pos_dashboard_state.h"

#include "core_base/src/bloc/state_text.h"

#include <QHash>

#include <concepts>

namespace pos_module {

namespace {

QString dashboardText(const OpenStore& store) {
    return QStringLiteral("OpenStore(id: %1, name: %2)").arg(store.id).arg(store.name);
}

QString dashboardText(const PosDeskTabItem& item) {
    return QStringLiteral(
               "PosDeskTabItem(name: %1, route: %2, title: %3, icon: %4, selectedIcon: %5, index: %6)")
        .arg(item.name, item.route, item.title, item.icon, item.selectedIcon)
        .arg(item.index);
}

}  // namespace

QString PosDashboardState::toString() const {
    // The progress callable takes exactly a double. With a plain double parameter an int such as
    // tabIndex could convert to it.
    return core_module::stateText(
        *this, core_module::StateWords{
                   [](const OpenStore& store) { return dashboardText(store); },
                   [](const PosDeskTabItem& item) { return dashboardText(item); },
                   [](const PosHomeStatEntity& stat) {
                       // One arg call fills all four, so a figure that itself held "%2" would not
                       // be taken for a placeholder.
                       return QStringLiteral(
                                  "PosHomeStatEntity(orderCount: %1, totalAmount: %2, memberCount: %3, "
                                  "refundCount: %4)")
                           .arg(stat.orderCount, stat.totalAmount, stat.memberCount, stat.refundCount);
                   },
                   [](std::same_as<double> auto progress) { return QString::number(progress); }});
}

size_t qHash(const PosDashboardState& state, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, state.store.id);
    seed = combine(seed, state.store.name);
    // Only the presence of the figures is mixed in: states that differ just in them share a hash,
    // which a hash may do.
    seed = combine(seed, state.statData.has_value());
    for (const auto& store : state.stores) seed = combine(combine(seed, store.id), store.name);
    seed = combine(seed, state.syncProgress);
    for (const auto& item : state.tabItems) seed = combine(combine(seed, item.name), item.index);
    seed = combine(seed, state.tabIndex);
    seed = combine(seed, state.headImg);
    seed = combine(seed, state.userName);
    seed = combine(seed, state.email);
    return combine(seed, state.showOnboarding);
}

}  // namespace pos_module
