#pragma once

#include "data_module/src/domain/exception/domain_exception.h"

#include <QString>

namespace pos_module {

// The short localised text a refusal toast of the chooser shows.
QString goodsSpecificationFailureText(const data_module::DomainException& failure);

}  // namespace pos_module
