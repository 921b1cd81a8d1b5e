#pragma once

#include <filesystem>
#include <memory>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// POST /api/base/expensesType/expElect over the expense types of <seed>/expense_types.json (a
// list of {"id", "name"}). A non-empty "ids" keeps the types of those ids, "query" the names that
// hold it (any case); "page" and "size" cut the page, with "total", "pages" and "current".
class ExpenseTypeStandIn {
public:
    ExpenseTypeStandIn();
    ~ExpenseTypeStandIn();
    ExpenseTypeStandIn(const ExpenseTypeStandIn&) = delete;
    ExpenseTypeStandIn& operator=(const ExpenseTypeStandIn&) = delete;

    // A missing file means no types; false only for a file that is not a JSON list.
    bool load(const std::filesystem::path& file);
    // True when the request was the expense type list (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
