#pragma once

#include <string>
#include <variant>

namespace user_module {

// The server answered, but with an error code of its own; code and message are the server's.
struct AppServerException {
    std::string code;
    std::string message;
    bool operator==(const AppServerException&) const = default;
};

// No usable answer arrived, or a refusal was built from local data after such a failure.
struct AppHttpException {
    std::string code;
    std::string message;
    bool operator==(const AppHttpException&) const = default;
};

// A failed user-module operation that talked to the server; `message` is what the user is shown.
// A value inside Either, never thrown.
//   if (result.isLeft() && result.left().is<AppServerException>()) showToast(result.left().message());
class AppException {
public:
    AppException(AppServerException e) : value_(std::move(e)) {}
    AppException(AppHttpException e) : value_(std::move(e)) {}

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(value_);
    }
    const std::string& code() const {
        return std::visit([](const auto& e) -> const std::string& { return e.code; }, value_);
    }
    const std::string& message() const {
        return std::visit([](const auto& e) -> const std::string& { return e.message; }, value_);
    }
    bool operator==(const AppException&) const = default;

private:
    std::variant<AppServerException, AppHttpException> value_;
};

}  // namespace user_module
