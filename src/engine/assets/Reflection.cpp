/*
 * Looks up component classes by name or exact C++ type, and their fields and methods through the
 * classes they inherit from. Bases are kept as type infos and resolved in the registry at each
 * lookup, so a class may register before its base does.
 */
#include "engine/assets/Reflection.h"

#include <algorithm>

namespace engine {

const ComponentType::Field* ComponentType::FindField(std::string_view field) const {
    for (const auto& each : fields)
        if (each.name == field)
            return &each;
    // Depth first, in the order the bases were listed; a base that is not registered is passed
    // over.
    for (const auto* base : bases)
        if (const auto* type = ComponentRegistry::Instance().Find(*base))
            if (const auto* found = type->FindField(field))
                return found;
    return nullptr;
}

const ComponentType::Method* ComponentType::FindMethod(std::string_view method) const {
    for (const auto& each : methods)
        if (each.name == method)
            return &each;
    for (const auto* base : bases)
        if (const auto* type = ComponentRegistry::Instance().Find(*base))
            if (const auto* found = type->FindMethod(method))
                return found;
    return nullptr;
}

std::vector<const ComponentType::Field*> ComponentType::AllFields() const {
    std::vector<const Field*> all;
    for (const auto& each : fields)
        all.push_back(&each);
    // Nothing is merged: a name that both a class and its base describe comes out twice, the
    // class's own first.
    for (const auto* base : bases)
        if (const auto* type = ComponentRegistry::Instance().Find(*base))
            for (const auto* field : type->AllFields())
                all.push_back(field);
    return all;
}

ComponentRegistry& ComponentRegistry::Instance() {
    // Built on first use, because registrations run from static initialisers, whose order across
    // object files is not fixed.
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto found = std::ranges::find_if(types, [name](const auto& type) { return type->Name() == name; });
    return found == types.end() ? nullptr : found->get();
}

const ComponentType* ComponentRegistry::Find(const std::type_info& info) const {
    auto found = std::ranges::find_if(types, [&info](const auto& type) { return type->Info() == info; });
    return found == types.end() ? nullptr : found->get();
}

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    // Thrown during static initialisation, this ends the program at start-up.
    if (Find(type->Name()))
        throw std::logic_error("two component classes are named " + type->Name());
    types.push_back(std::move(type));
}

} // namespace engine
