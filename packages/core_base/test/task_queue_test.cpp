/*
 * Checks TaskQueue's limit, order, failure handling, idle signal and destruction without timers or
 * an event loop. Each job records its start and then waits on a gate that the test completes by
 * hand, so the test decides which job ends when. Results are recorded by the waiting caller, which
 * makes their order the order of completion.
 */
#include "core_base/src/download/task_queue.h"

#include <gtest/gtest.h>
#include <QCoreApplication>

#include <stdexcept>
#include <string>
#include <vector>

namespace core_module {
namespace {

struct Jobs {
    std::vector<int> started;
    // Job i waits on gate i, so job numbers must stay within 0 to 7.
    std::vector<Completer<void>> gates = std::vector<Completer<void>>(8);
    std::vector<std::string> results;

    QCoro::Task<int> job(int i) {
        started.push_back(i);
        co_await gates[i].future();
        // Job 6 fails after its gate opens, so it has held a slot like any running job before the
        // exception leaves it.
        if (i == 6) throw std::runtime_error("job 6 failed");
        co_return i * 10;
    }
    // QCoro tasks start running when called, so the tests may drop the returned task and the body
    // still goes on to its end. An exception is recorded by its text, which keeps it from being
    // lost with the dropped task.
    QCoro::Task<void> addAndRecord(TaskQueue<int>* queue, int i) {
        try {
            const int v = co_await queue->add([this, i] { return job(i); });
            results.push_back(std::to_string(v));
        } catch (const std::exception& e) {
            results.push_back(e.what());
        }
    }
};

TEST(TaskQueueTest, RunsAtMostTheLimitInTheOrderAdded) {
    Jobs jobs;
    TaskQueue<int> queue(3);
    bool idle = false;
    for (int i = 0; i < 5; ++i) jobs.addAndRecord(&queue, i);
    EXPECT_EQ(jobs.started, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue.activeCount(), 3);
    EXPECT_EQ(queue.pendingCount(), 2);
    // The queue and flag are passed as parameters because the lambda object dies at the end of
    // this statement while its coroutine is still suspended; captures would dangle.
    [](TaskQueue<int>* q, bool* flag) -> QCoro::Task<void> {
        co_await q->whenIdle();
        *flag = true;
    }(&queue, &idle);

    // Ending job 1 frees one of three slots, and job 3 has started by the time complete() returns.
    jobs.gates[1].complete();
    EXPECT_EQ(jobs.started, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(jobs.results, std::vector<std::string>{"10"});
    for (int i : {0, 2, 3}) jobs.gates[i].complete();
    EXPECT_EQ(jobs.started, (std::vector<int>{0, 1, 2, 3, 4}));
    // Job 4 still waits on its gate, so an empty pending list alone does not count as idle.
    EXPECT_FALSE(idle);
    jobs.gates[4].complete();
    EXPECT_TRUE(idle);
    EXPECT_EQ(jobs.results, (std::vector<std::string>{"10", "0", "20", "30", "40"}));
}

TEST(TaskQueueTest, FailedJobReachesItsCallerAndTheQueueGoesOn) {
    Jobs jobs;
    TaskQueue<int> queue(1);
    jobs.addAndRecord(&queue, 6);
    // With a limit of 1, job 7 waits behind job 6. Its 70 shows that a failure gives the slot
    // back.
    jobs.addAndRecord(&queue, 7);
    jobs.gates[6].complete();
    jobs.gates[7].complete();
    EXPECT_EQ(jobs.results, (std::vector<std::string>{"job 6 failed", "70"}));
}

TEST(TaskQueueTest, IdleAtOnceWhenEmptyAndPendingJobsDieWithTheQueue) {
    Jobs jobs;
    bool idle = false;
    {
        // The inner scope destroys the queue while job 0 runs and job 1 waits. Jobs lives outside
        // it because job 0 still uses its gate and vectors afterwards.
        TaskQueue<int> queue(1);
        [](TaskQueue<int>* q, bool* flag) -> QCoro::Task<void> {
            co_await q->whenIdle();
            *flag = true;
        }(&queue, &idle);
        EXPECT_TRUE(idle);
        jobs.addAndRecord(&queue, 0);
        jobs.addAndRecord(&queue, 1);
    }
    jobs.gates[0].complete();  // the running job still ends; the pending one never starts
    EXPECT_EQ(jobs.started, std::vector<int>{0});
    EXPECT_EQ(jobs.results, std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace core_module
