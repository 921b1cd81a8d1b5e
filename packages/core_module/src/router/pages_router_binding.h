#pragma once

#include "core_module/src/router/app_router.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace core_module {

// A module's page builders by route name.
using RoutePages = std::map<QString, PageBuilder>;

// The binding of a module whose routes are its route table's rows that have a page: its
// declarations, then the bindings applied before it.
class PagesRouterBinding : public RouterBindingBase {
public:
    std::vector<RouteDeclaration> routes(std::vector<RouteDeclaration> previous) const override;
    // The module's declarations alone.
    virtual std::vector<RouteDeclaration> declarations() const = 0;

protected:
    // The module's `pages`, with `replacing` added or put in their place (stand-in pages in tests).
    PagesRouterBinding(const RoutePages& pages, RoutePages replacing);

    // Null for a name without a page.
    const PageBuilder* builderOf(const QString& name) const;
    // The page route of that name at `path` (none: derived from the name); none without its page.
    std::optional<RouteDeclaration> pageRoute(const QString& name, const char* path = nullptr) const;

private:
    RoutePages pages_;
};

}  // namespace core_module
