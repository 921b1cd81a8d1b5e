#pragma once

// What the detail pages of the sales documents share: the related tab's title and the tabs, the
// overlay of one server call and a failed call.

#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/ui/document_page/document_page_parts.h"
#include "zq_http_kit/src/api_error.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QStackedWidget;
class QTabBar;

namespace core_module {
class PageRouteInfo;
}  // namespace core_module

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// "Related Docs(3)".
QString saleDetailRelatedTitle(std::size_t count);
// Whether the business shows taxes (the remote configuration); false without one.
bool saleDetailShowsTax();
// The "Details" and "Related Docs(n)" tabs, named for assistive technology.
QTabBar* saleDetailTabs(const QString& accessibleName, std::size_t relationCount);
// The tabs' pages: the details scrolled, the related documents; both follow the tabs from `tab`.
QStackedWidget* saleDetailTabPages(QTabBar* tabs, QWidget* details, QWidget* relations, int tab);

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
// Shows the message of a failed call.
void saleDetailShowMessage(const zq_http_kit::APIError& error);
// Inside a catch of an action's call: records the fault, which is not thrown into the event loop.
void saleDetailActionThrew();
// The application's ApiService, null without one.
std::shared_ptr<zq_http_kit::ApiService> saleDetailApi();
// Pushes the route on the application's navigator, its result unused.
void saleDetailPush(core_module::PageRouteInfo route);
// Asks why the document is voided; `then` gets the reason as typed, after Confirm while the page
// is there.
QCoro::Task<> saleDetailVoidThen(QWidget* page, std::function<void(QString reason)> then);
// The customer's detail page, for a document with a customer.
void saleDetailOpenCustomer(std::optional<int64_t> customerId);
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

// The document the server builds from the shown one, opened on the route `routeOf` makes of it
// while the page is there.
template <class T>
QCoro::Task<> saleDetailBuildThenOpen(
    QWidget* page, std::function<QCoro::Task<ErpResult<T>>(zq_http_kit::ApiService&)> build,
    DocumentModule module, std::function<core_module::PageRouteInfo(T built)> routeOf) {
    QPointer<QWidget> shown(page);
    auto building = saleDetailBuild<T>(std::move(build), module);
    auto built = co_await std::move(building);
    if (!shown || !built) co_return;
    saleDetailPush(routeOf(std::move(*built)));
}

}  // namespace erp_module
