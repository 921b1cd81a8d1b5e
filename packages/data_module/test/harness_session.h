#pragma once

#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"

#include <nlohmann/json.hpp>

#include <QString>

#include <cstdint>
#include <functional>
#include <string>

namespace data_module::testing {

using HarnessPrint = std::function<void(const std::string&)>;

// One message to the sync context; a failure is printed as an "ERROR" line for the parent test.
template <class M>
bool harnessSessionSend(SyncWorker& worker, M message, const HarnessPrint& print) {
    auto answer = pavu_test::await(worker.sendMessage<JsonValue>(std::move(message)));
    if (answer.isLeft()) print("ERROR " + std::string(M::kName) + ": " + answer.left().message);
    return answer.isRight();
}

// What the application sends at start-up and when the store is chosen: flavor "dev", the user
// database, the client's headers, the files in `dir`, user 31 and company 1870 "Pavu Retail".
inline void openHarnessSession(SyncWorker& worker, const QString& dir, int64_t storeId,
                               const HarnessPrint& print) {
    SetFlavorMessage flavor;
    flavor.flavor = "dev";
    harnessSessionSend(worker, std::move(flavor), print);
    harnessSessionSend(worker, InitDbMessage{}, print);
    InitDioMessage dio;
    dio.headers =
        JsonMap(nlohmann::ordered_json{{"store_id", std::to_string(storeId)}, {"company_id", "1870"}});
    harnessSessionSend(worker, std::move(dio), print);
    InitStoreDbMessage databases;
    databases.enterpriseDbPath = (dir + "/enterprise.db").toStdString();
    databases.storeDbPath = (dir + "/store.db").toStdString();
    harnessSessionSend(worker, std::move(databases), print);
    SetUserIdMessage user;
    user.userId = 31;
    harnessSessionSend(worker, std::move(user), print);
    SetCompanyMessage company;
    company.company.id = "1870";
    company.company.companyName = "Pavu Retail";
    harnessSessionSend(worker, std::move(company), print);
    SetStoreIdMessage store;
    store.storeId = storeId;
    harnessSessionSend(worker, std::move(store), print);
}

}  // namespace data_module::testing
