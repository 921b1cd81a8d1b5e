/*
 * Brings a sync worker to a signed-in state by starting the server, pointing the environment at it
 * and at a temporary folder, then sending the set-up messages one at a time. Each message is
 * awaited before the next goes out, and a refused one throws, so a constructed session has had
 * every step accepted.
 */
#pragma once

// A sync thread over fresh files in a folder of its own, signed in on one store of company 1870,
// with the in-process dev server it sends to. The upload and sync-cycle benchmarks share it.
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"

#include <nlohmann/json.hpp>

#include <QTemporaryDir>

#include <stdexcept>
#include <string>

namespace pavu_bench {

class SyncBenchSession {
public:
    SyncBenchSession(int64_t storeId, data_module::SyncWorkerOptions options) : worker(std::move(options)) {
        using namespace data_module;
        server.start();
        // These variables belong to the whole process and stay set after the session ends; a later
        // session overwrites them.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
        initDataJsonConvert();
        // The worker is passed as an argument because a coroutine keeps its parameters in its own
        // frame, while captures would live in the temporary lambda.
        pavu_test::await([](SyncWorker* w) -> QCoro::Task<bool> {
            co_await w->start();
            co_return true;
        }(&worker));
        SetFlavorMessage flavor;
        flavor.flavor = "dev";
        send(std::move(flavor));
        send(InitDbMessage{});
        InitDioMessage dio;
        dio.headers =
            JsonMap(nlohmann::ordered_json{{"store_id", std::to_string(storeId)}, {"company_id", "1870"}});
        send(std::move(dio));
        InitStoreDbMessage files;
        files.enterpriseDbPath = (dir.path() + "/enterprise.db").toStdString();
        files.storeDbPath = (dir.path() + "/store.db").toStdString();
        send(std::move(files));
        SetUserIdMessage user;
        user.userId = 42;
        send(std::move(user));
        SetCompanyMessage company;
        company.company.id = "1870";
        company.company.companyName = "Pavu Retail";
        send(std::move(company));
        SetStoreIdMessage store;
        store.storeId = storeId;
        send(std::move(store));
    }
    // The worker stops first, while the server it sends to is still up.
    ~SyncBenchSession() {
        worker.stop();
        server.stop();
    }

    template <class M>
    void send(M message) {
        auto answer = pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(message)));
        if (answer.isLeft()) throw std::runtime_error(std::string(M::kName) + ": " + answer.left().message);
    }

    // Members are destroyed in reverse order, so the folder outlasts the server and the worker
    // whose database files it holds.
    QTemporaryDir dir;
    devserver::DevServer server;
    data_module::SyncWorker worker;
};

}  // namespace pavu_bench
