#pragma once

#include <string>
#include <variant>

namespace user_module {

// The server refused the sign-in; its message is shown unchanged.
struct AuthServerError {
    std::string message;
    bool operator==(const AuthServerError&) const = default;
};

// The server could not be reached and the login name is unknown on this device.
struct AuthNetworkException {
    bool operator==(const AuthNetworkException&) const = default;
};

// The server could not be reached; the login name is known here but the password hash differs.
struct AuthDbPasswordError {
    bool operator==(const AuthDbPasswordError&) const = default;
};

// A failed password sign-in: a value inside Either, never thrown.
class AuthException {
public:
    AuthException(AuthServerError e) : value_(std::move(e)) {}
    AuthException(AuthNetworkException e) : value_(e) {}
    AuthException(AuthDbPasswordError e) : value_(e) {}

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(value_);
    }
    template <class T>
    const T* as() const {
        return std::get_if<T>(&value_);
    }
    bool operator==(const AuthException&) const = default;

private:
    std::variant<AuthServerError, AuthNetworkException, AuthDbPasswordError> value_;
};

}  // namespace user_module
