/*
 * The two lifecycle callbacks drain their own lists through Run, and clearing a list afterwards
 * keeps a later callback from running tasks already handed back to their pool.
 */
#include "core/EventBus/Utils/EventUnregisterBinder.h"

#include "engine/assets/Reflection.h"

VRELLIN_COMPONENT(EventUnregisterBinder) {}

void EventUnregisterBinder::OnDisable() {
    Run(tasksOnDisable);
}

void EventUnregisterBinder::OnDestroy() {
    Run(tasksOnDestroy);
}

void EventUnregisterBinder::Run(std::vector<std::shared_ptr<IUnregisterTask>>& tasks) {
    for (const auto& task : tasks)
        task->ExecuteThenRelease();
    tasks.clear();
}
