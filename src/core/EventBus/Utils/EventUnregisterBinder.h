#pragma once

#include "core/EventBus/Utils/UnregisterTask.h"

#include "engine/scene/Component.h"

#include <memory>
#include <vector>

/// Runs the unregistrations tied to its scene object when the object is disabled or destroyed. One binder serves
/// every handle tied to its object; each list is emptied when it runs.
class EventUnregisterBinder final : public engine::Component {
public:
    EventUnregisterBinder() {
        tasksOnDisable.reserve(4);
        tasksOnDestroy.reserve(4);
    }
    /// A copy of the scene object has no registrations of its own, so its binder starts empty.
    EventUnregisterBinder(const EventUnregisterBinder& other) : engine::Component(other) {
        tasksOnDisable.reserve(4);
        tasksOnDestroy.reserve(4);
    }

    void AttachOnDisable(std::shared_ptr<IUnregisterTask> task) { tasksOnDisable.push_back(std::move(task)); }
    void AttachOnDestroy(std::shared_ptr<IUnregisterTask> task) { tasksOnDestroy.push_back(std::move(task)); }

    void OnDisable() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<IUnregisterTask>> tasksOnDisable;
    std::vector<std::shared_ptr<IUnregisterTask>> tasksOnDestroy;

    static void Run(std::vector<std::shared_ptr<IUnregisterTask>>& tasks);
};
