/*
 * Takes the service container through creation, initialisation, state loading and
 * post-initialisation, in a fixed order.
 */
#include "novel/Engine.h"

#include "novel/input/InputService.h"
#include "novel/state/StateManager.h"

namespace novel {

engine::Task<> StartEngine(ServiceContainer& services) {
    // Set first, so the container is already the current one while the services are made.
    ServiceContainer::SetCurrent(&services);
    services.CreateAll();
    co_await services.InitializeAll();
    auto& state = services.Get<StateManager>();
    co_await state.LoadSettings();
    co_await state.LoadGlobal();
    co_await services.RunPostInitializationTasks();
    if (auto input = services.TryGet<IInputService>())
        input->SetProcessInput(true);
}

} // namespace novel
