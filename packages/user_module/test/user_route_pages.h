#pragma once

// The user module's routes as the router matches them and the pages their builders make.

#include "core_module/src/router/app_router.h"
#include "user_module/src/presentation/router/user_router_binding.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace user_module::testing {

struct UserRoutePage {
    const char* path;
    const char* name;
    const QMetaObject* page;
};

// Each path matches its route name, and that route's builder makes a page of its class.
inline void expectUserRoutePages(core_module::AppRouter& router, std::initializer_list<UserRoutePage> cases) {
    const auto declarations = UserRouterBinding().routes({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto route = router.match(QString::fromLatin1(c.path));
        ASSERT_TRUE(route);
        EXPECT_EQ(route->routeName(), QString::fromLatin1(c.name));
        const auto declaration = std::find_if(declarations.begin(), declarations.end(), [&](const auto& d) {
            return d.name == QString::fromLatin1(c.name);
        });
        ASSERT_NE(declaration, declarations.end());
        std::unique_ptr<QWidget> page(declaration->builder(*route));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->metaObject(), c.page);
    }
}

}  // namespace user_module::testing
