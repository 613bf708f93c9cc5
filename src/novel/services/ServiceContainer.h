#pragma once

#include "novel/services/Service.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace novel {

/// A role with no service, or services that need each other to be made.
class ServiceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Makes the engine's services and finds them by the roles (interfaces) they fill. The game fills a role by
/// registering its own class for it, which takes the place of the engine's. Services are made in ascending priority;
/// a factory that asks for another service gets it made first, so constructor dependencies come before their users.
class ServiceContainer {
public:
    ServiceContainer() = default;
    ServiceContainer(const ServiceContainer&) = delete;
    ServiceContainer& operator=(const ServiceContainer&) = delete;
    ~ServiceContainer();

    template <typename Service>
    using Factory = std::function<std::unique_ptr<Service>(ServiceContainer&)>;

    /// Registers `Service` for itself and each of `Roles`, replacing what filled those roles before.
    template <typename Service, typename... Roles>
    void Add(int priority, Factory<Service> factory) {
        static_assert(std::is_base_of_v<IService, Service>, "a service derives from IService");
        static_assert((std::is_base_of_v<Roles, Service> && ...), "a service fills only roles it derives from");
        Registration registration;
        registration.priority = priority;
        registration.name = typeid(Service).name();
        registration.type = typeid(Service);
        registration.make = [factory = std::move(factory)](ServiceContainer& container) -> Made {
            std::shared_ptr<Service> service = factory(container);
            Made made{service, {}};
            made.roles[typeid(Service)] = service.get();
            ((made.roles[typeid(Roles)] = static_cast<Roles*>(service.get())), ...);
            return made;
        };
        add(std::move(registration), {typeid(Service), typeid(Roles)...});
    }
    template <typename Service, typename... Roles>
    void Add(int priority = 0) {
        Add<Service, Roles...>(priority, [](ServiceContainer&) { return std::make_unique<Service>(); });
    }

    /// The service that fills the role; made now if the container is still making services. Throws ServiceError.
    template <typename Role>
    Role& Get() {
        if (auto service = TryGet<Role>())
            return *service;
        throw ServiceError(std::string("no service fills the role ") + typeid(Role).name());
    }
    template <typename Role>
    Role* TryGet() {
        return static_cast<Role*>(find(typeid(Role)));
    }
    /// Every made service that derives from `Role`, in the order they were made.
    template <typename Role>
    std::vector<Role*> GetAll() const {
        std::vector<Role*> found;
        for (const auto& service : made)
            if (auto role = dynamic_cast<Role*>(service.get()))
                found.push_back(role);
        return found;
    }

    /// The container the running engine was started with, for scene components, which cannot be handed services;
    /// null before the start and in tests that start none.
    static ServiceContainer* Current() { return current; }
    static void SetCurrent(ServiceContainer* container) { current = container; }

    /// Makes every registered service. Throws ServiceError for a dependency cycle.
    void CreateAll();
    engine::Task<> InitializeAll();
    void ResetAll();
    /// Destroys in the reverse order of making.
    void DestroyAll();

    /// Work that needs every service initialised; runs once, in the order added. Answers a key to withdraw it.
    int AddPostInitializationTask(std::function<engine::Task<>()> task);
    void RemovePostInitializationTask(int key);
    engine::Task<> RunPostInitializationTasks();

private:
    struct Made {
        std::shared_ptr<IService> service;
        std::map<std::type_index, void*> roles;
    };
    struct Registration {
        int priority = 0;
        std::string name;
        std::function<Made(ServiceContainer&)> make;
        std::vector<std::type_index> roles;
        std::type_index type = typeid(void);
        enum class State { Waiting, Making, Made } state = State::Waiting;
    };

    void add(Registration registration, std::vector<std::type_index> roles);
    void* find(std::type_index role);
    void make(Registration& registration);

    static inline ServiceContainer* current = nullptr;
    std::vector<Registration> registrations;
    std::map<std::type_index, std::size_t> registrationByRole;
    std::map<std::type_index, void*> serviceByRole;
    std::vector<std::shared_ptr<IService>> made;
    bool creating = false;
    std::vector<std::pair<int, std::function<engine::Task<>()>>> postInitializationTasks;
    int nextTaskKey = 1;
};

} // namespace novel
