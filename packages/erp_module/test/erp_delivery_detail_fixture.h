#pragma once

// The sales detail fixture with the delivery list and a delivery order's detail on top of the
// stack, and listeners of the two delivery events.

#include "erp_module/src/delivery/bloc/delivery_order_detail_bloc.h"
#include "erp_module/test/erp_sales_detail_fixture.h"

#include <vector>

namespace erp_module::test {

inline constexpr int64_t kDeliveryDetailShipped = 7102;     // in USD, batch and serial lines, expenses
inline constexpr int64_t kDeliveryDetailNotShipped = 7103;  // its customer's check always passes
inline constexpr const char* kDeliveryDetailInfoPath = "/business/saleOutboundOrder/info";
inline constexpr const char* kDeliveryDetailExaminePath = "/business/saleOutboundOrder/examine";
inline constexpr const char* kDeliveryDetailCheckPath = "/business/customerCreditLimit/check";
inline constexpr const char* kDeliveryDetailRelationsPath = "/business/billRelation/relationList";

class DeliveryDetailTest : public SalesDetailTest {
protected:
    void SetUp() override {
        SalesDetailTest::SetUp();
        (void)navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kDeliveryListRouteName)));
        (void)navigator->push(deliveryOrderDetailRoute(kDeliveryDetailShipped));
        edits = core_module::EventHub::on<DeliveryOrdersEditSuccessEvent>().listen(
            [this](const DeliveryOrdersEditSuccessEvent& e) { edited.push_back(e.orderId); });
        creates = core_module::EventHub::on<DeliveryOrdersCreateSuccessEvent>().listen(
            [this](const DeliveryOrdersCreateSuccessEvent&) { ++created; });
    }
    void TearDown() override {
        edits.cancel();
        creates.cancel();
        SalesDetailTest::TearDown();
    }
    std::size_t loads() const { return requestsTo(kDeliveryDetailInfoPath).size(); }
    // The request is kept until releaseHeld().
    void holding(const std::string& path) {
        devserver::Fault fault;
        fault.path = "/api" + path;
        fault.hold = true;
        fault.times = 1;
        server.addFault(fault);
    }

    core_module::StreamSubscription edits;
    core_module::StreamSubscription creates;
    std::vector<int64_t> edited;
    int created = 0;
};

}  // namespace erp_module::test
