#pragma once

#include "pos_module/src/ui/width_layouts_page.h"

#include <cstdint>
#include <memory>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class ReceiptDetailBloc;
class ReceiptDeskLayout;
class ReceiptListDeskLayout;
class ReceiptListMobileLayout;
class ReceiptMobileLayout;
struct ReceiptModel;

// The row action of every receiving list: an order in transit opens the receiving dialog for a
// user who may receive, every other order the read-only detail. Neither is waited for.
void openReceiptOrder(const ReceiptModel& model);

// Pages narrower than this show their narrow layout.
constexpr int kReceiptNarrowWidth = 600;

// The receiving list: the desktop layout, or in a narrow window the in-transit list.
class ReceiptListPage : public WidthLayoutsPage<ReceiptListDeskLayout, ReceiptListMobileLayout> {
    Q_OBJECT
public:
    explicit ReceiptListPage(bool forceDesktop = false, QWidget* parent = nullptr);
    ~ReceiptListPage() override;

protected:
    bool isNarrow(QSize size) const override;
    void prepareLayout(bool narrow) override;

private:
    bool forceDesktop_;
};

// One transfer order, read-only or being received, over its own bloc: the desktop dialog, or in a
// narrow window the narrow page. The bloc closes with the page.
class ReceiptOrderPage : public WidthLayoutsPage<ReceiptDeskLayout, ReceiptMobileLayout> {
    Q_OBJECT
public:
    ~ReceiptOrderPage() override;

    ReceiptDetailBloc& bloc() const { return *bloc_; }

protected:
    ReceiptOrderPage(int64_t id, bool isEdit, QWidget* parent);
    bool isNarrow(QSize size) const override;
    void prepareLayout(bool narrow) override;

private:
    bool isEdit_;
    std::unique_ptr<ReceiptDetailBloc> bloc_;
};

class ReceiptDetailPage : public ReceiptOrderPage {
    Q_OBJECT
public:
    explicit ReceiptDetailPage(int64_t id, QWidget* parent = nullptr) : ReceiptOrderPage(id, false, parent) {}
    // As a dialog over the root navigator, dismissed by a tap outside.
    static void open(int64_t id);
};

class ReceiptEditPage : public ReceiptOrderPage {
    Q_OBJECT
public:
    explicit ReceiptEditPage(int64_t id, QWidget* parent = nullptr) : ReceiptOrderPage(id, true, parent) {}
    static void open(int64_t id);
};

QWidget* buildReceiptListRoutePage(const core_module::PageRouteInfo& route);
QWidget* buildReceiptAllListRoutePage(const core_module::PageRouteInfo& route);
QWidget* buildReceiptDetailRoutePage(const core_module::PageRouteInfo& route);
QWidget* buildReceiptEditRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
