/*
 * Turns registrations into live services and maps each role to the service that fills it.
 * CreateAll runs the factories, and a lookup made by a running factory builds the missing
 * dependency on the spot. The list of made services then fixes the order for initialising,
 * resetting and, backwards, destroying. CreateAll initialises nothing itself, so the caller runs
 * InitializeAll and then the post-initialisation tasks.
 */
#include "novel/services/ServiceContainer.h"

#include <algorithm>
#include <numeric>

namespace novel {

ServiceContainer::~ServiceContainer() {
    DestroyAll();
    if (current == this)
        current = nullptr;
}

// The newest registration wins a role. If AudioService fills IAudioService and a second class is
// then added for IAudioService alone, the first keeps only its own type, loses that too, and a
// lookup of AudioService finds nothing.
void ServiceContainer::add(Registration registration, std::vector<std::type_index> roles) {
    auto index = registrations.size();
    for (auto role : roles) {
        if (auto previous = registrationByRole.find(role); previous != registrationByRole.end()) {
            // A service whose every role is taken over is not made at all; its own type is no role of its own.
            auto& replaced = registrations[previous->second];
            std::erase(replaced.roles, role);
            if (replaced.roles.size() == 1 && replaced.roles.front() == replaced.type && replaced.type != role) {
                registrationByRole.erase(replaced.type);
                replaced.roles.clear();
            }
        }
        registrationByRole[role] = index;
    }
    registration.roles = std::move(roles);
    registrations.push_back(std::move(registration));
}

void* ServiceContainer::find(std::type_index role) {
    if (auto found = serviceByRole.find(role); found != serviceByRole.end())
        return found->second;
    auto registration = registrationByRole.find(role);
    if (!creating || registration == registrationByRole.end())
        return nullptr;
    make(registrations[registration->second]);
    return serviceByRole.at(role);
}

void ServiceContainer::make(Registration& registration) {
    using State = Registration::State;
    if (registration.state == State::Made)
        return;
    // Reached when a factory asks, directly or through others, for the service it is still making.
    if (registration.state == State::Making)
        throw ServiceError("services need each other to be made: " + registration.name);
    registration.state = State::Making;
    auto result = registration.make(*this);
    registration.state = State::Made;
    // Publishes only the roles still held; the factory's result also lists those a later
    // registration took over.
    for (auto role : registration.roles)
        serviceByRole[role] = result.roles.at(role);
    made.push_back(std::move(result.service));
}

void ServiceContainer::CreateAll() {
    creating = true;
    std::vector<std::size_t> order(registrations.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) {
        // The index breaks ties, so equal priorities keep registration order: priorities 5, 0, 0
        // are made as 1, 2, 0.
        return std::pair(registrations[a].priority, a) < std::pair(registrations[b].priority, b);
    });
    try {
        for (auto i : order)
            if (!registrations[i].roles.empty())
                make(registrations[i]);
    } catch (...) {
        creating = false;
        throw;
    }
    creating = false;
}

engine::Task<> ServiceContainer::InitializeAll() {
    // The copy keeps the services alive and the loop valid while an initialisation is suspended.
    auto services = made;
    for (const auto& service : services)
        co_await service->InitializeService();
}

void ServiceContainer::ResetAll() {
    for (const auto& service : made)
        service->ResetService();
}

void ServiceContainer::DestroyAll() {
    // Roles are cleared only after this pass, so a service can still look up its dependencies
    // while it shuts down.
    for (auto service = made.rbegin(); service != made.rend(); ++service)
        (*service)->DestroyService();
    serviceByRole.clear();
    while (!made.empty())
        made.pop_back();
    for (auto& registration : registrations)
        registration.state = Registration::State::Waiting;
}

int ServiceContainer::AddPostInitializationTask(std::function<engine::Task<>()> task) {
    postInitializationTasks.emplace_back(nextTaskKey, std::move(task));
    return nextTaskKey++;
}

void ServiceContainer::RemovePostInitializationTask(int key) {
    std::erase_if(postInitializationTasks, [key](const auto& entry) { return entry.first == key; });
}

engine::Task<> ServiceContainer::RunPostInitializationTasks() {
    // Runs over a copy, so a task may add or withdraw entries; that changes the next run, not this
    // one.
    auto tasks = postInitializationTasks;
    for (const auto& [key, task] : tasks)
        co_await task();
}

} // namespace novel
