/*
 * Builds the results of visit sub-tasks and encodes them as text for the save request. Each
 * factory starts from an empty record and sets the kind code and the fields of that kind; the rest
 * stay absent and are written as null. buyerInfoOf makes a customer that can be handed to
 * customerUpdate.
 */
#include "erp_module/src/entity/sub_task_save_temp.h"

#include "erp_module/src/entity/main_task.h"
#include "erp_module/src/json/erp_entity_codec.h"

#include <utility>

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(SubTaskSaveTemp)

namespace {

// Puts a comma between entries and none at the ends: "a" and "b" give "a,b", one image gives its
// text alone, and an empty list gives "".
std::string subTaskImagesJoined(const List<std::string>& images) {
    std::string joined;
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (i > 0) joined += ',';
        joined += images[i];
    }
    return joined;
}

}  // namespace

SubTaskSaveTemp SubTaskSaveTemp::storePhotos(const List<std::string>& images, int64_t subTaskId) {
    SubTaskSaveTemp result;
    result.type = "1";
    result.img = subTaskImagesJoined(images);
    result.subTaskId = subTaskId;
    return result;
}

SubTaskSaveTemp SubTaskSaveTemp::goodsDisplay(const List<std::string>& images, std::string content,
                                              int64_t subTaskId) {
    SubTaskSaveTemp result;
    result.type = "2";
    result.img = subTaskImagesJoined(images);
    result.content = std::move(content);
    result.subTaskId = subTaskId;
    return result;
}

SubTaskSaveTemp SubTaskSaveTemp::feedbackSummary(const List<std::string>& images, std::string content,
                                                 Opt<int64_t> summarySelectType, int64_t subTaskId) {
    SubTaskSaveTemp result;
    result.type = "4";
    result.img = subTaskImagesJoined(images);
    result.content = std::move(content);
    // A choice not made stays absent here and is written as null.
    result.summarySelectType = summarySelectType;
    result.subTaskId = subTaskId;
    return result;
}

SubTaskSaveTemp SubTaskSaveTemp::customerUpdate(int64_t subTaskId, Opt<CustomerEntity> buyerInfo) {
    SubTaskSaveTemp result;
    result.type = "5";
    // Set to an empty text on purpose of the output: the key is written as "", where an unset
    // field would give null.
    result.img = "";
    result.subTaskId = subTaskId;
    result.buyerInfo = std::move(buyerInfo);
    return result;
}

// The id comes from the task's comBuyerId. Customer fields not assigned here keep the values of a
// fresh CustomerEntity.
CustomerEntity SubTaskSaveTemp::buyerInfoOf(const MainTask& task) {
    CustomerEntity customer;
    customer.id = task.comBuyerId;
    customer.provinceName = task.provinceName;
    customer.cityName = task.cityName;
    customer.address = task.address;
    customer.locationLat = task.locationLat;
    customer.locationLng = task.locationLng;
    return customer;
}

std::string SubTaskSaveTemp::toJsonText() const {
    return erpJsonEncode(toJson());
}

}  // namespace erp_module
