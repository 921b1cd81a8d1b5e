#include "core_module/src/router/pages_router_binding.h"

#include <iterator>
#include <utility>

namespace core_module {

PagesRouterBinding::PagesRouterBinding(const RoutePages& pages, RoutePages replacing) : pages_(pages) {
    for (auto& [name, builder] : replacing) pages_[name] = std::move(builder);
}

std::vector<RouteDeclaration> PagesRouterBinding::routes(std::vector<RouteDeclaration> previous) const {
    auto list = declarations();
    list.insert(list.end(), std::make_move_iterator(previous.begin()),
                std::make_move_iterator(previous.end()));
    return list;
}

const PageBuilder* PagesRouterBinding::builderOf(const QString& name) const {
    const auto found = pages_.find(name);
    return found == pages_.end() || !found->second ? nullptr : &found->second;
}

std::optional<RouteDeclaration> PagesRouterBinding::pageRoute(const QString& name, const char* path) const {
    const auto* builder = builderOf(name);
    if (!builder) return std::nullopt;
    RouteDeclaration route;
    route.name = name;
    route.builder = *builder;
    if (path) route.path = QString::fromLatin1(path);
    return route;
}

}  // namespace core_module
