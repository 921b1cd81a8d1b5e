#pragma once

#include <QCoro/QCoroTask>

#include <memory>

namespace pos_module {

class OrderRepository;

// What every POS screen asks whatever the document: whether the company pushes its sales to the
// tax authority (the order repository's answer, kept per company).
class CommonRepository {
public:
    // The registered OrderRepository when null (or one over the registered ApiService).
    explicit CommonRepository(std::shared_ptr<OrderRepository> orders = nullptr);

    QCoro::Task<bool> isDigitaxIntegrated();

private:
    std::shared_ptr<OrderRepository> orders_;
};

}  // namespace pos_module
