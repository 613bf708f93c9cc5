#pragma once

#include "engine/Delegate.h"
#include "engine/scene/GameObject.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Theme;

/// What a field's reader may ask of the load in progress.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    /// The object whose field is being set.
    virtual GameObject& Node() = 0;
    /// Runs `resolve` once every object of the file exists: references are resolved this way.
    virtual void Later(std::function<void()> resolve) = 0;
    /// The object at `path` from the root of the file the text is written in; "" is that root.
    /// Throws `AssetError` when there is none.
    virtual GameObject& Resolve(std::string_view path) = 0;
    /// Throws `AssetError` when `name` is not in the catalogue.
    virtual void RequireAsset(std::string_view name) = 0;
    virtual const Theme& GetTheme() = 0;
};

/// Names of an enum's values for the loader; specialize with
/// `static constexpr std::pair<std::string_view, Anchor> values[] = {{"center", Anchor::Center}, ...};`.
template <class E>
struct EnumNames;

/// How the text of a field becomes its value. Specialize it for a new kind of field:
/// `static void Read(std::string_view text, T& value, FieldContext& context)`, throwing on bad text.
template <class T>
struct FieldReader;

/// Where cloned objects went, to point handles into the copy.
class CloneMap {
public:
    void Add(const Object& original, Object& copy) { copies[&original] = &copy; }
    /// The copy of `original`, or null when it was not copied.
    Object* Find(const Object* original) const {
        auto found = copies.find(original);
        return found == copies.end() ? nullptr : found->second;
    }

private:
    std::map<const Object*, Object*> copies;
};

/// The fields and bindable methods of a component class, as the loader sees them.
class ComponentType {
public:
    struct Field {
        std::string name;
        std::function<void(Component&, std::string_view, FieldContext&)> read;
        /// Points the field's handles into a clone; empty for fields without handles.
        std::function<void(Component&, const CloneMap&)> remap;
    };
    struct Method {
        std::string name;
        /// Adds the method of `target` to `event` when `event` is a `Delegate` of the method's arguments.
        std::function<bool(Component& target, void* event, std::type_index eventType)> bind;
    };

    const std::string& Name() const { return name; }
    const std::type_info& Info() const { return *info; }
    /// Null when the class cannot be made without arguments.
    std::shared_ptr<Component> Make() const { return make ? make() : nullptr; }
    /// Null when the class cannot be copied.
    std::shared_ptr<Component> Copy(const Component& original) const { return copy ? copy(original) : nullptr; }
    /// Its own fields and methods first, then those of the registered classes it inherits from.
    const Field* FindField(std::string_view field) const;
    const Method* FindMethod(std::string_view method) const;
    std::vector<const Field*> AllFields() const;

private:
    template <class T>
    friend class TypeBuilder;
    friend class ComponentRegistry;

    std::string name;
    const std::type_info* info = nullptr;
    std::function<std::shared_ptr<Component>()> make;
    std::function<std::shared_ptr<Component>(const Component&)> copy;
    std::vector<Field> fields;
    std::vector<Method> methods;
    std::vector<const std::type_info*> bases;
};

/// Describes one component class; see `VRELLIN_COMPONENT`.
template <class T>
class TypeBuilder {
public:
    using Self = T;

    explicit TypeBuilder(ComponentType& type) : type(type) {}

    template <class Value, class Class>
        requires std::derived_from<T, Class>
    void Field(const char* name, Value Class::* member) {
        ComponentType::Field field;
        field.name = name;
        field.read = [member](Component& component, std::string_view text, FieldContext& context) {
            FieldReader<Value>::Read(text, static_cast<T&>(component).*member, context);
        };
        if constexpr (requires(Value& value, const CloneMap& map) { FieldReader<Value>::Remap(value, map); })
            field.remap = [member](Component& component, const CloneMap& map) {
                FieldReader<Value>::Remap(static_cast<T&>(component).*member, map);
            };
        type.fields.push_back(std::move(field));
    }

    template <class Class, class... Args>
        requires std::derived_from<T, Class>
    void Method(const char* name, void (Class::*method)(Args...)) {
        type.methods.push_back({name, [method](Component& target, void* event, std::type_index eventType) {
                                    if (eventType != std::type_index(typeid(Delegate<Args...>)))
                                        return false;
                                    static_cast<Delegate<Args...>*>(event)->Add(static_cast<T&>(target), method);
                                    return true;
                                }});
    }

    /// Takes the fields and methods of a registered base class.
    template <class Base>
        requires std::derived_from<T, Base>
    void Inherit() {
        type.bases.push_back(&typeid(Base));
    }

private:
    ComponentType& type;
};

/// Every component class the loader can make, by name.
class ComponentRegistry {
public:
    static ComponentRegistry& Instance();

    template <class T>
    bool Register(const char* name, void (*describe)(TypeBuilder<T>&)) {
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->info = &typeid(T);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            type->make = [] { return std::make_shared<T>(); };
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            type->copy = [](const Component& original) { return std::make_shared<T>(static_cast<const T&>(original)); };
        TypeBuilder<T> builder(*type);
        describe(builder);
        Add(std::move(type));
        return true;
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* Find(const std::type_info& info) const;
    const ComponentType* TypeOf(const Component& component) const { return Find(typeid(component)); }

private:
    void Add(std::unique_ptr<ComponentType> type);

    std::vector<std::unique_ptr<ComponentType>> types;
};

/// Keeps the registration of component classes that only asset files use: a static library drops an object file that
/// no code refers to, and its registration with it. The app's component table names every such class here.
template <class... T>
void LinkComponents() {
    // Referring to each description keeps its object file, whose registration runs at start-up.
    [[maybe_unused]] static void (*volatile kept[])() = {reinterpret_cast<void (*)()>(
        static_cast<void (*)(TypeBuilder<T>&)>([](TypeBuilder<T>& type) { VrellinDescribe(type); }))...};
}

} // namespace engine

#include "engine/assets/FieldReaders.h"

#define VRELLIN_JOIN_(a, b) a##b
#define VRELLIN_JOIN(a, b) VRELLIN_JOIN_(a, b)

/// Registers a component class with the loader, in its .cpp and in the class's namespace; the block that follows
/// lists its fields and methods, one line each:
///
///     VRELLIN_COMPONENT(HintDialog) {
///         VRELLIN_FIELD(title);
///         VRELLIN_METHOD(OnYesClicked);
///     }
#define VRELLIN_COMPONENT(Class)                                                                                       \
    void VrellinDescribe(::engine::TypeBuilder<Class>& type);                                                          \
    [[maybe_unused]] static const bool VRELLIN_JOIN(vrellinRegistered, __COUNTER__) =                                  \
        ::engine::ComponentRegistry::Instance().Register<Class>(#Class, &VrellinDescribe);                             \
    void VrellinDescribe(::engine::TypeBuilder<Class>& type)

/// Inside a class whose described fields or methods are private.
#define VRELLIN_DESCRIBED(Class) friend void VrellinDescribe(::engine::TypeBuilder<Class>& type)

#define VRELLIN_FIELD(name) type.Field(#name, &std::remove_reference_t<decltype(type)>::Self::name)
#define VRELLIN_METHOD(name) type.Method(#name, &std::remove_reference_t<decltype(type)>::Self::name)
#define VRELLIN_INHERIT(Base) type.template Inherit<Base>()
