#pragma once

#include "core_base/src/base/either.h"

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace data_module {

// The one failure type of the pricing code. Deep inside its loops a failure is thrown as a
// PricingFailure; every operation that another package calls catches it and hands it over as the
// left side of a PricingResult, so no exception leaves the package. Callers tell failures apart by
// kind(), never by message text.
//
// Adding a kind: an enumerator below, a factory beside taxContractSyncRequired(), and its text form
// in pricingFailureText (pricing_failure.cpp). Nothing else changes.
class PricingFailure : public std::exception {
public:
    enum class Kind {
        // The tax data a line relies on is missing, incomplete, stale or contradictory: sync first.
        taxContractSyncRequired,
        // The ERP twin of taxContractSyncRequired: the tax data of ERP goods or of a saved ERP
        // document line is not usable.
        taxSelectionSyncRequired,
        // A caller passed a value the operation does not take (a programming error of the caller).
        invalidArgument,
        // A value lies outside the range the operation accepts (a refund above the quantity sold).
        rangeError,
        // The data is not in the state the operation needs (a made-to-order line not prepared).
        stateError,
        // A text does not have the form the operation reads (a date that is no date).
        formatError,
    };

    // "TaxContractSyncRequired: " + message
    static PricingFailure taxContractSyncRequired(std::string message);
    // "TaxSelectionSyncRequired: " + message
    static PricingFailure taxSelectionSyncRequired(std::string message);
    // "Invalid argument(s): message", or with a name and value
    // "Invalid argument (name): message: value"
    static PricingFailure invalidArgument(std::string message, std::optional<std::string> name = std::nullopt,
                                          std::optional<std::string> invalidValue = std::nullopt);
    // "RangeError: message", or with a name and value "RangeError (name): message: value"
    static PricingFailure rangeError(std::string message, std::optional<std::string> name = std::nullopt,
                                     std::optional<std::string> invalidValue = std::nullopt);
    // "Bad state: " + message
    static PricingFailure stateError(std::string message);
    // "FormatException: " + message
    static PricingFailure formatError(std::string message);

    Kind kind() const { return kind_; }
    const std::string& message() const { return message_; }
    // The argument's name and its offending value, for invalidArgument and rangeError.
    const std::optional<std::string>& name() const { return name_; }
    const std::optional<std::string>& invalidValue() const { return invalidValue_; }

    const std::string& toString() const { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

    bool operator==(const PricingFailure& other) const {
        return kind_ == other.kind_ && message_ == other.message_ && name_ == other.name_ &&
               invalidValue_ == other.invalidValue_;
    }

private:
    PricingFailure(Kind kind, std::string message, std::optional<std::string> name,
                   std::optional<std::string> invalidValue);

    Kind kind_;
    std::string message_;
    std::optional<std::string> name_;
    std::optional<std::string> invalidValue_;
    std::string text_;
};

template <class T>
using PricingResult = core_module::Either<PricingFailure, T>;

// The right side of operations that answer nothing but may fail.
struct PricingDone {
    bool operator==(const PricingDone&) const = default;
};

// Runs `body` and answers its value, or the PricingFailure it threw as the left side. Other
// exceptions are bugs and pass on.
template <class F>
auto catchPricingFailure(F&& body) -> PricingResult<std::invoke_result_t<F>> {
    try {
        return core_module::Right{std::forward<F>(body)()};
    } catch (const PricingFailure& failure) {
        return core_module::Left{failure};
    }
}

// For pricing code that loops over lines: the value, or the failure thrown on to its own
// catchPricingFailure.
template <class T>
T orThrow(PricingResult<T> result) {
    if (result.isLeft()) throw std::move(result).left();
    return std::move(result).right();
}

}  // namespace data_module
