#pragma once

// Completing a visit's sub-task: its value goes to the server with the sub-task marked complete,
// and the visit page is told to reload. A refused save shows the server's message, fires nothing
// and leaves the screen with its input.

#include "erp_module/src/visit/api/erp_visit_api.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace erp_module {

struct RetailerTypeItem;
struct SubTaskSaveTemp;

// The save of a sub-task whose value is a SubTaskSaveTemp (store photos, goods display, feedback,
// the customer's address): "qrcode" and "buyerId" null.
SaveSubTaskReq subTaskCompletion(int64_t subTaskId, const SubTaskSaveTemp& value);
// The custom form's save, under the route's task id, with an empty "qrcode".
SaveSubTaskReq customFormCompletion(int64_t taskId, std::string answersText, std::string_view buyerId);
// The route's customer id as a whole number: a decimal text is cut to its whole part, anything
// else (empty, letters, out of range) is none.
std::optional<int64_t> customFormBuyerId(std::string_view buyerId);

// Each submit answers whether the sub-task was saved; then `screen` is closed when still there.
// Without photos the store-photo and goods-display submits toast "Please upload images" and send
// nothing. The photos are the grid's references in order (device names or server addresses).
QCoro::Task<bool> submitStorePhotos(int64_t subTaskId, std::vector<std::string> photos,
                                    QPointer<QWidget> screen);
// A screen without a note field passes no note ("content" null).
QCoro::Task<bool> submitGoodsDisplay(int64_t subTaskId, std::vector<std::string> photos,
                                     std::optional<std::string> note, QPointer<QWidget> screen);
// Without a selected summary type toasts "Please select summary type" and sends nothing; the value
// carries the first selected type's key (0 when it has none). Photos and text are not required.
QCoro::Task<bool> submitFeedbackSummary(int64_t subTaskId, std::vector<RetailerTypeItem> selectedTypes,
                                        std::vector<std::string> photos, std::string content,
                                        QPointer<QWidget> screen);
// Toasts "Submit" once saved.
QCoro::Task<bool> submitCustomForm(std::string answersText, int64_t taskId, std::string buyerId,
                                   QPointer<QWidget> page);

}  // namespace erp_module
