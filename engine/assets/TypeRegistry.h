#pragma once
// The registry of serialisable types: for each name, a factory and the field readers.
// A component kind becomes loadable from scene files with one call:
//     registry.RegisterComponent<LoadGameScene>("LoadGameScene");
// where the type lists its fields in a static template `Describe`:
//     static void Describe(auto& type) { type.Field("_sceneToLoad", &LoadGameScene::_sceneToLoad); }
// Plain records (catalogue entries) with a Describe are read as nested JSON objects.
// A component may also list `void()` member functions that data can call by name (animation
// events): `type.Method("PickUp", &RoboticArmBoxAnimator::PickUp)`.
// Files may write a field's name without its leading "_" or "m_" ("sceneToLoad").
// Include engine/assets/FieldCodec.h where types are registered: it holds the field readers.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "engine/assets/ReadContext.h"
#include "engine/scene/Component.h"

namespace engine {

class Injector;
class GameObject;
class Scene;
namespace detail {
// Fills one Construct parameter from the container (defined in engine/inject/Injector.h).
template <class P>
decltype(auto) ResolveInjectArg(Injector& injector, std::string_view client);
}  // namespace detail

// One serialised field: its name and how to read it into an instance.
struct FieldInfo {
    std::string name;
    std::function<void(void* instance, const Json& value, ReadContext& ctx)> read;
};

// A member function data may call by name: `void()` on an instance of the type.
struct MethodInfo {
    std::string name;
    std::function<void(void* instance)> call;
};

// A serialisable type: components and data assets have factories, records only fields.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> makeComponent;
    std::function<std::unique_ptr<DataAsset>()> makeAsset;
    // From the base pointer to the address the field readers expect.
    std::function<void*(Component*)> componentInstance;
    std::function<void*(DataAsset*)> assetInstance;
    std::uint8_t callbacks = 0;
    std::vector<FieldInfo> fields;
    // Member functions callable by name (components only).
    std::vector<MethodInfo> methods;
    // Run once every component of the object is read, with the fields the file gave (an empty
    // object when none): where a field left out takes its value from elsewhere.
    std::vector<std::function<void(void* instance, const Json& fields)>> afterRead;
    // Construct calls and injected fields, base classes first; run once per component.
    std::vector<std::function<void(void* instance, Injector& injector, std::string_view client)>> injectSteps;

    // The field of that name, as declared or without its leading "_" or "m_"; nullptr if none.
    const FieldInfo* FindField(std::string_view field) const;
    // The method of that name; nullptr if the type declares none.
    const MethodInfo* FindMethod(std::string_view method) const;
    // The names files use for the fields, for messages: "speed, acceleration".
    std::string FieldNames() const;
    // Reads every member of a JSON object into `instance`; unknown names are errors.
    void ReadFields(void* instance, const Json& object, ReadContext& ctx) const;
};

template <class M>
struct FieldCodec;

// "DataObjects::Item" rather than the compiler's mangled name (defined with the container).
std::string ReadableTypeName(const std::type_info& type);

// The name a file writes for a declared field: without a leading "_" or "m_".
std::string_view FileFieldName(std::string_view declared);

// Collects the fields a type's Describe lists.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}
    // A field stored in member `member` (of T or of a base of T).
    template <class M, class C>
    TypeBuilder& Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base of it");
        info_.fields.push_back(FieldInfo{std::move(name), [member](void* inst, const Json& v, ReadContext& ctx) {
                                             T* self = static_cast<T*>(inst);
                                             FieldCodec<M>::Read(v, self->*member, ctx);
                                         }});
        return *this;
    }

    // The same, refused (through `check(value, ctx)`, engine/assets/FieldChecks.h) when the value
    // read is out of bounds.
    template <class M, class C, class Check>
    TypeBuilder& Field(std::string name, M C::*member, Check check) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base of it");
        info_.fields.push_back(FieldInfo{std::move(name), [member, check](void* inst, const Json& v, ReadContext& ctx) {
                                             T* self = static_cast<T*>(inst);
                                             FieldCodec<M>::Read(v, self->*member, ctx);
                                             check(static_cast<const M&>(self->*member), ctx);
                                         }});
        return *this;
    }

    // A `void()` member function (of T or of a base of T) that data may call by that name.
    template <class C>
    TypeBuilder& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or a base of it");
        info_.methods.push_back(
            MethodInfo{std::move(name), [method](void* inst) { (static_cast<T*>(inst)->*method)(); }});
        return *this;
    }

    // A step run after the whole object is read: `step(self, fields)` gets the component and
    // the fields its file gave, so a field the file leaves out can take a value from a sibling.
    template <class F>
    TypeBuilder& AfterRead(F step) {
        info_.afterRead.push_back([step](void* inst, const Json& fields) { step(*static_cast<T*>(inst), fields); });
        return *this;
    }

    // The type's Construct method: the container calls it with the services its parameters
    // name (T*, T& or std::shared_ptr<T>). A subclass's Describe calls its base's first.
    template <class C, class... P>
    TypeBuilder& Construct(void (C::*method)(P...)) {
        static_assert(std::is_base_of_v<C, T>, "the method must belong to the type or a base of it");
        info_.injectSteps.push_back([method](void* inst, Injector& injector, std::string_view client) {
            T* self = static_cast<T*>(inst);
            // Braces resolve the parameters left to right.
            std::tuple<P...> args{detail::ResolveInjectArg<P>(injector, client)...};
            std::apply([&](auto&&... a) { (self->*method)(std::forward<decltype(a)>(a)...); }, args);
        });
        return *this;
    }
    // A field the container fills with a bound service (T* or std::shared_ptr<T>).
    template <class M, class C>
    TypeBuilder& Inject(M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or a base of it");
        info_.injectSteps.push_back([member](void* inst, Injector& injector, std::string_view client) {
            static_cast<T*>(inst)->*member = detail::ResolveInjectArg<M>(injector, client);
        });
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::Describe(b);
};

class TypeRegistry {
public:
    // The registry the scene loader uses.
    static TypeRegistry& Global();

    // Registers a component type under `name`.
    template <class T>
    void RegisterComponent(const std::string& name);
    // Registers a data asset type under `name`.
    template <class T>
    void RegisterAsset(const std::string& name);
    // A check run on every scene file once it is built (dormant), with the enumerators the file
    // named; it throws SceneError to refuse the scene. Setting a name again replaces its check.
    using SceneCheck = std::function<void(Scene& scene, const std::vector<EnumUse>& uses)>;
    void SetSceneCheck(const std::string& name, SceneCheck check) { sceneChecks_[name] = std::move(check); }
    const std::map<std::string, SceneCheck>& SceneChecks() const { return sceneChecks_; }
    // The type of that name, or nullptr.
    const TypeInfo* Find(std::string_view name) const;
    // Calls the method `method` on an attached component if its registered type declares one;
    // false if not.
    bool CallMethod(Component& component, std::string_view method) const;
    // Calls `method` on every component of `object` whose type declares it, in component order;
    // returns how many were called. A call may add, remove or destroy components: each is
    // looked up again before its call, and one destroyed by an earlier call is left out.
    std::size_t CallMethod(GameObject& object, std::string_view method) const;
    // The field description of a plain record type (built on first use).
    template <class T>
    static const TypeInfo& RecordInfo();

private:
    template <class T>
    static void DescribeInto(TypeInfo& info);
    void NameComponentType(const std::type_info& type, const std::string& name);
    std::map<std::string, TypeInfo, std::less<>> types_;
    std::map<std::string, SceneCheck> sceneChecks_;
};

template <class T>
void TypeRegistry::DescribeInto(TypeInfo& info) {
    if constexpr (Describable<T>) {
        TypeBuilder<T> builder(info);
        T::Describe(builder);
    }
}

template <class T>
const TypeInfo& TypeRegistry::RecordInfo() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = ReadableTypeName(typeid(T));
        DescribeInto<T>(i);
        return i;
    }();
    return info;
}

}  // namespace engine
