/*
 * Builds failures of the pricing code together with their display text. Each factory fixes the
 * kind and passes its details to the private constructor, which composes the text once through
 * pricingFailureText and stores it. Name and offending value can be given for invalidArgument and
 * rangeError; the other factories leave them empty.
 */
#include "data_module/src/domain/exception/pricing_failure.h"

namespace data_module {

namespace {

std::string pricingFailureText(PricingFailure::Kind kind, const std::string& message,
                               const std::optional<std::string>& name,
                               const std::optional<std::string>& invalidValue) {
    switch (kind) {
        case PricingFailure::Kind::taxContractSyncRequired:
            return "TaxContractSyncRequired: " + message;
        case PricingFailure::Kind::taxSelectionSyncRequired:
            return "TaxSelectionSyncRequired: " + message;
        case PricingFailure::Kind::invalidArgument: {
            // The value, not the name, decides between the two openings. Message "must be
            // positive" with name "qty" and value "-1" reads "Invalid argument (qty): must be
            // positive: -1"; without the value it starts "Invalid argument(s) (qty)".
            std::string text = invalidValue ? "Invalid argument" : "Invalid argument(s)";
            if (name) text += " (" + *name + ")";
            text += ": " + message;
            if (invalidValue) text += ": " + *invalidValue;
            return text;
        }
        case PricingFailure::Kind::rangeError: {
            // Unlike invalidArgument, the opening is the same with or without a value.
            std::string text = "RangeError";
            if (name) text += " (" + *name + ")";
            text += ": " + message;
            if (invalidValue) text += ": " + *invalidValue;
            return text;
        }
        case PricingFailure::Kind::stateError:
            return "Bad state: " + message;
        case PricingFailure::Kind::formatError:
            return "FormatException: " + message;
    }
    // Reached just for a kind without a case above, which then shows its bare message.
    return message;
}

}  // namespace

// The text is composed from the members, as the parameters have been moved from by then. This
// relies on text_ being declared after the other fields, because members are initialised in
// declaration order. Storing it lets what() return a pointer that lasts as long as the object,
// without building a string in a noexcept function.
PricingFailure::PricingFailure(Kind kind, std::string message, std::optional<std::string> name,
                               std::optional<std::string> invalidValue)
    : kind_(kind),
      message_(std::move(message)),
      name_(std::move(name)),
      invalidValue_(std::move(invalidValue)),
      text_(pricingFailureText(kind_, message_, name_, invalidValue_)) {}

PricingFailure PricingFailure::taxContractSyncRequired(std::string message) {
    return PricingFailure(Kind::taxContractSyncRequired, std::move(message), std::nullopt, std::nullopt);
}

PricingFailure PricingFailure::taxSelectionSyncRequired(std::string message) {
    return PricingFailure(Kind::taxSelectionSyncRequired, std::move(message), std::nullopt, std::nullopt);
}

PricingFailure PricingFailure::invalidArgument(std::string message, std::optional<std::string> name,
                                               std::optional<std::string> invalidValue) {
    return PricingFailure(Kind::invalidArgument, std::move(message), std::move(name),
                          std::move(invalidValue));
}

PricingFailure PricingFailure::rangeError(std::string message, std::optional<std::string> name,
                                          std::optional<std::string> invalidValue) {
    return PricingFailure(Kind::rangeError, std::move(message), std::move(name), std::move(invalidValue));
}

PricingFailure PricingFailure::stateError(std::string message) {
    return PricingFailure(Kind::stateError, std::move(message), std::nullopt, std::nullopt);
}

PricingFailure PricingFailure::formatError(std::string message) {
    return PricingFailure(Kind::formatError, std::move(message), std::nullopt, std::nullopt);
}

}  // namespace data_module
