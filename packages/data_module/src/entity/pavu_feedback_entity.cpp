/*
 * Instantiates the JSON reading and writing of the feedback category record.
 */
#include "data_module/src/entity/pavu_feedback_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(PavuFeedbackEntity)

}  // namespace data_module
