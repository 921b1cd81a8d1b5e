#pragma once

// What the detail pages of the sales documents share: the more menu, the bottom bar, the related
// tab's title, the overlay of one server call, a failed call and the signed-in user's rights.

#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;
class QTabBar;
class QWidget;

namespace core_module {
class CustomPopup;
class PageRouteInfo;
}  // namespace core_module

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// One item of a detail's more menu.
struct SaleDetailMenuItem {
    QString text;
    QString icon;
    bool destructive = false;  // drawn in red
    std::function<void()> run;
};

// The more icon ("More"); a tap opens the items `items` answers then, and an item chosen closes
// the menu first, then runs.
core_module::CustomPopup* saleDetailMoreMenu(std::function<std::vector<SaleDetailMenuItem>()> items);
// The menu's column of items (each named by its text).
QWidget* saleDetailMenuContent(const std::vector<SaleDetailMenuItem>& items,
                               std::function<QCoro::Task<>()> close);

// A button of the bottom bar, named by its text: outlined, or filled.
QWidget* saleDetailBarButton(const QString& text, bool outlined, std::function<void()> onTap, int height);
// The white bar below the body holding the buttons side by side, of equal width.
QWidget* saleDetailBottomBar(const std::vector<QWidget*>& buttons, int spacing);

// "Related Docs(3)".
QString saleDetailRelatedTitle(std::size_t count);
// The child in the middle of a new box.
QWidget* saleDetailCentred(QWidget* child);
// Whether the business shows taxes (the remote configuration); false without one.
bool saleDetailShowsTax();
// The "Details" and "Related Docs(n)" tabs, named for assistive technology.
QTabBar* saleDetailTabs(const QString& accessibleName, std::size_t relationCount);
// The tabs' pages: the details scrolled, the related documents; both follow the tabs from `tab`.
QStackedWidget* saleDetailTabPages(QTabBar* tabs, QWidget* details, QWidget* relations, int tab);
// Shows `content` in the stack in place of `shown`, which goes.
void saleDetailSwapContent(QStackedWidget* stack, QWidget*& shown, QWidget* content);
// Whether the signed-in user holds the permission code; false without a user.
bool saleDetailUserHas(const QString& code);

// The one loading overlay of a server call, closed by done() or at the latest with this object.
class SaleDetailLoading {
public:
    SaleDetailLoading();
    ~SaleDetailLoading();
    SaleDetailLoading(const SaleDetailLoading&) = delete;
    SaleDetailLoading& operator=(const SaleDetailLoading&) = delete;
    void done();

private:
    bool shown_ = true;
};

// A failed call: a missing document leaves its page (true), anything else shows its message.
bool saleDetailFailure(const zq_http_kit::APIError& error, DocumentModule module);
// The application's ApiService, null without one.
std::shared_ptr<zq_http_kit::ApiService> saleDetailApi();
// Pushes the route on the application's navigator, its result unused.
void saleDetailPush(core_module::PageRouteInfo route);
// Asks "Do you confirm to make a call?" over the page and calls the phone after Confirm, while
// the page is there.
QCoro::Task<> saleDetailCall(QWidget* page, QString phone);

// The document the server builds from the shown one, under the loading overlay; none after a
// failure, which has been handled.
template <class T>
QCoro::Task<std::optional<T>> saleDetailBuild(
    std::function<QCoro::Task<ErpResult<T>>(zq_http_kit::ApiService&)> build, DocumentModule module) {
    const auto api = saleDetailApi();
    if (!api) co_return std::nullopt;
    SaleDetailLoading loading;
    auto building = build(*api);
    auto built = co_await std::move(building);
    loading.done();
    if (built.isLeft()) {
        saleDetailFailure(built.left(), module);
        co_return std::nullopt;
    }
    auto document = std::move(built.right());
    co_return document;
}

}  // namespace erp_module
