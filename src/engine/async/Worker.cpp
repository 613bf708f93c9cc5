/*
 * Runs jobs off the main thread and resumes their waiters on the main loop. Dispatch queues a job,
 * a thread runs it and moves it to the done list, and the update phase hook collects it from
 * there. One mutex guards both lists and is not held while a job runs.
 */
#include "engine/async/Worker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine::detail {

namespace {

/// Two threads for the jobs, and the list of jobs they have done, which the main loop collects.
class Workers {
public:
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }

    void Add(std::shared_ptr<WorkerJob> job) {
        {
            std::lock_guard lock(mutex);
            // Threads start with the first job, under the lock, so they are created once.
            if (threads.empty())
                for (int i = 0; i < 2; ++i)
                    threads.emplace_back([this](std::stop_token stop) { Work(stop); });
            waiting.push_back(std::move(job));
        }
        wake.notify_one();
    }

    std::vector<std::shared_ptr<WorkerJob>> TakeDone() {
        std::lock_guard lock(mutex);
        return std::exchange(done, {});
    }

    ~Workers() {
        for (auto& thread : threads)
            thread.request_stop();
        wake.notify_all();
    }

private:
    Workers() : hook(Scheduler::Instance().OnPhase(Phase::Update, [this] { Collect(); })) {}

    void Work(std::stop_token stop) {
        while (true) {
            std::shared_ptr<WorkerJob> job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, stop, [this] { return !waiting.empty(); });
                // Stop wins over queued jobs: those not yet started are dropped.
                if (stop.stop_requested())
                    return;
                job = std::move(waiting.front());
                waiting.pop_front();
            }
            try {
                job->run();
            } catch (...) {
                // An exception leaving the thread function would terminate the program;
                // await_resume rethrows this one.
                job->error = std::current_exception();
            }
            // The lock also makes the job's result and error visible to the thread that collects
            // it.
            std::lock_guard lock(mutex);
            done.push_back(std::move(job));
        }
    }

    void Collect() {
        // The list is taken before any waiter resumes, so a resumed flow can dispatch again
        // without deadlock.
        for (auto& job : TakeDone()) {
            // Null if the wait was unhooked meanwhile.
            if (auto* waiter = std::exchange(job->waiter, nullptr))
                waiter->Resume();
        }
    }

    std::mutex mutex;
    std::condition_variable_any wake;
    std::deque<std::shared_ptr<WorkerJob>> waiting;
    std::vector<std::shared_ptr<WorkerJob>> done;
    PhaseHook hook;
    // Last, so that the threads stop and join before the rest goes.
    std::vector<std::jthread> threads;
};

} // namespace

void Dispatch(std::shared_ptr<WorkerJob> job) {
    Workers::Instance().Add(std::move(job));
}

} // namespace engine::detail
