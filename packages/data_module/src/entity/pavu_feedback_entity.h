#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// A feedback category of the onboarding assistant's like and dislike dialog.
struct PavuFeedbackEntity {
    PAVU_ENTITY(PavuFeedbackEntity);
    PAVU_FIELD(Opt<std::string>, id);  // text even when the server sends a number
    PAVU_FIELD(Opt<std::string>, name);
};

}  // namespace data_module
