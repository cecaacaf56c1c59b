#pragma once
// How each C++ field type is read from JSON. Numbers, booleans, strings, enumerations (their
// names, or their integers), vectors ([x, y, z]), colours, lists, nested records, references
// to objects and components (the target object's "id"), data assets and templates (their
// asset paths). Where a value that is not text is expected, a string names a resource of the
// file's "resources" block and the resource's value is read instead.

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/InterfaceRef.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Handle.h"
#include "engine/inject/Injector.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace codec {
// The value as written or, when the file writes a name where `expected` belongs, the value of
// the resource of that name.
const Json& Value(const Json& v, ReadContext& ctx, std::string_view expected);

// The number as a T, refused when it does not fit one as a finite value (1e308 is no float).
template <class T>
T Finite(double value, ReadContext& ctx) {
    const T out = static_cast<T>(value);
    if (!std::isfinite(value) || !std::isfinite(out)) ctx.Fail(fmt::format("the number {} is too large to use", value));
    return out;
}

// The integer as a T, refused when out of the type's range.
template <class T>
T Integer(const Json& v, ReadContext& ctx) {
    const bool fits = v.is_number_unsigned() ? v.get<unsigned long long>() <=
                                                   static_cast<unsigned long long>(std::numeric_limits<T>::max())
                                             : std::in_range<T>(v.get<long long>());
    if (!fits)
        ctx.Fail(fmt::format("the integer {} does not fit: allowed {} to {}", v.dump(), std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::max()));
    return static_cast<T>(v.get<long long>());
}

// Reads `n` numbers from a JSON array of exactly that length (or a resource holding one);
// an element may name a number resource.
template <std::size_t N>
std::array<double, N> Numbers(const Json& written, ReadContext& ctx, bool integers = false) {
    static const std::string expected = fmt::format("an array of {} numbers", N);
    const Json& v = Value(written, ctx, expected);
    if (!v.is_array() || v.size() != N) ctx.Fail(fmt::format("expected {}, got {}", expected, DescribeJson(v)));
    std::array<double, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        const char* kind = integers ? "an integer" : "a number";
        const Json& e = Value(v[i], ctx, kind);
        if (!e.is_number() || (integers && !e.is_number_integer()))
            ctx.Fail(fmt::format("element {} should be {}, got {}", i, kind, DescribeJson(e)));
        out[i] = integers ? double(Integer<int>(e, ctx)) : double(Finite<float>(e.get<double>(), ctx));
    }
    return out;
}

// An enumeration by name or by integer.
template <class E>
E Enumerator(const Json& v, ReadContext& ctx) {
    static_assert(NamedEnum<E>, "an enumeration read from files needs an EnumNames table beside it");
    if constexpr (NamedEnum<E>) {
        std::optional<E> value;
        if (v.is_number_integer()) {
            value = static_cast<E>(v.get<long long>());
        } else {
            if (!v.is_string())
                ctx.Fail(
                    fmt::format("expected one of {} (or its integer), got {}", AllowedNames<E>(), DescribeJson(v)));
            value = ValueOf<E>(v.get<std::string>());
            if (!value)
                ctx.Fail(fmt::format("unknown name \"{}\"; the names allowed are {}", v.get<std::string>(),
                                     AllowedNames<E>()));
        }
        if (ctx.enumUses) ctx.enumUses->push_back({typeid(E), static_cast<long long>(*value), ctx.Where()});
        return *value;
    }
    return E{};
}

// The asset name a string field holds (with `extension` added it names a file inside the
// assets folder); a name that leads elsewhere fails here, with the field named.
std::string AssetPath(const Json& v, ReadContext& ctx, std::string_view extension = ".json");

// Resolves an object id after every object exists; null leaves the reference empty.
void Deferred(const Json& v, ReadContext& ctx, std::function<void(GameObject&, ReadContext&)> assign);
}  // namespace codec

// Enumerations, integers, floats, booleans, strings and records.
template <class M>
struct FieldCodec {
    static void Read(const Json& written, M& out, ReadContext& ctx) {
        if constexpr (std::is_same_v<M, bool>) {
            const Json& v = codec::Value(written, ctx, "true or false");
            if (!v.is_boolean()) ctx.Fail("expected true or false, got " + DescribeJson(v));
            out = v.get<bool>();
        } else if constexpr (std::is_enum_v<M>) {
            out = codec::Enumerator<M>(written, ctx);
        } else if constexpr (std::is_integral_v<M>) {
            const Json& v = codec::Value(written, ctx, "an integer");
            if (!v.is_number_integer()) ctx.Fail("expected an integer, got " + DescribeJson(v));
            out = codec::Integer<M>(v, ctx);
        } else if constexpr (std::is_floating_point_v<M>) {
            const Json& v = codec::Value(written, ctx, "a number");
            if (!v.is_number()) ctx.Fail("expected a number, got " + DescribeJson(v));
            out = codec::Finite<M>(v.get<double>(), ctx);
        } else if constexpr (std::is_same_v<M, std::string>) {
            if (!written.is_string()) ctx.Fail("expected a string, got " + DescribeJson(written));
            out = written.get<std::string>();
        } else if constexpr (Describable<M>) {
            TypeRegistry::RecordInfo<M>().ReadFields(&out, codec::Value(written, ctx, "an object of fields"), ctx);
        } else {
            static_assert(sizeof(M) == 0, "no JSON reader for this field type");
        }
    }
};

template <>
struct FieldCodec<Vector2> {
    static void Read(const Json& v, Vector2& out, ReadContext& ctx) {
        auto n = codec::Numbers<2>(v, ctx);
        out = Vector2{float(n[0]), float(n[1])};
    }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const Json& v, Vector3& out, ReadContext& ctx) {
        auto n = codec::Numbers<3>(v, ctx);
        out = Vector3{float(n[0]), float(n[1]), float(n[2])};
    }
};

template <>
struct FieldCodec<Vector2Int> {
    static void Read(const Json& v, Vector2Int& out, ReadContext& ctx) {
        auto n = codec::Numbers<2>(v, ctx, true);
        out = Vector2Int{int(n[0]), int(n[1])};
    }
};

template <>
struct FieldCodec<Vector3Int> {
    static void Read(const Json& v, Vector3Int& out, ReadContext& ctx) {
        auto n = codec::Numbers<3>(v, ctx, true);
        out = Vector3Int{int(n[0]), int(n[1]), int(n[2])};
    }
};

// Rotations as Euler angles in degrees [x, y, z].
template <>
struct FieldCodec<Quaternion> {
    static void Read(const Json& v, Quaternion& out, ReadContext& ctx) {
        auto n = codec::Numbers<3>(v, ctx);
        out = Quaternion::Euler(float(n[0]), float(n[1]), float(n[2]));
    }
};

// Colours as [r, g, b] or [r, g, b, a], 0..1.
template <>
struct FieldCodec<Color> {
    static void Read(const Json& written, Color& out, ReadContext& ctx) {
        const Json& v = codec::Value(written, ctx, "a colour [r, g, b] or [r, g, b, a]");
        if (v.is_array() && v.size() == 3) {
            auto n = codec::Numbers<3>(v, ctx);
            out = Color{float(n[0]), float(n[1]), float(n[2]), 1.0f};
        } else {
            auto n = codec::Numbers<4>(v, ctx);
            out = Color{float(n[0]), float(n[1]), float(n[2]), float(n[3])};
        }
    }
};

template <class E>
struct FieldCodec<std::vector<E>> {
    static void Read(const Json& written, std::vector<E>& out, ReadContext& ctx) {
        const Json& v = codec::Value(written, ctx, "an array");
        if (!v.is_array()) ctx.Fail("expected an array, got " + DescribeJson(v));
        out.clear();
        out.reserve(v.size());
        const std::string outer = ctx.field;
        for (std::size_t i = 0; i < v.size(); ++i) {
            ctx.field = fmt::format("{}[{}]", outer, i);
            out.emplace_back();
            // Elements are read in place once the vector stops growing, so fix-ups stay valid.
        }
        for (std::size_t i = 0; i < v.size(); ++i) {
            ctx.field = fmt::format("{}[{}]", outer, i);
            FieldCodec<E>::Read(v[i], out[i], ctx);
        }
        ctx.field = outer;
    }
};

// A reference to a scene object, its transform or one of its components, by the object's id.
template <class T>
struct FieldCodec<Handle<T>> {
    static void Read(const Json& v, Handle<T>& out, ReadContext& ctx) {
        codec::Deferred(v, ctx, [&out](GameObject& go, ReadContext& c) {
            if constexpr (std::is_same_v<T, GameObject>) {
                out = Handle<T>(&go);
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = Handle<T>(&go.transform());
            } else {
                T* found = go.GetComponent<T>();
                if (!found)
                    c.Fail(fmt::format("object \"{}\" has no {} component", go.Name(), *ComponentTypeName(typeid(T))));
                out = Handle<T>(found);
            }
        });
    }
};

// A reference to the first component of an object that implements interface I.
template <class I>
struct FieldCodec<InterfaceRef<I>> {
    static void Read(const Json& v, InterfaceRef<I>& out, ReadContext& ctx) {
        codec::Deferred(v, ctx, [&out](GameObject& go, ReadContext& c) {
            for (const auto& comp : go.Components())
                if (dynamic_cast<I*>(comp.get())) {
                    out = InterfaceRef<I>(comp.get());
                    return;
                }
            c.Fail(fmt::format("object \"{}\" has no component of the required kind", go.Name()));
        });
    }
};

// A data asset by path.
template <class A>
struct FieldCodec<std::shared_ptr<A>> {
    static void Read(const Json& v, std::shared_ptr<A>& out, ReadContext& ctx) {
        if (v.is_null()) return out.reset();
        if (!v.is_string()) ctx.Fail("expected an asset path, got " + DescribeJson(v));
        const std::string path = codec::AssetPath(v, ctx);
        std::shared_ptr<DataAsset> asset = ctx.assets->LoadAsset(path);
        if (!asset) ctx.Fail("no asset at " + AssetName(path));
        out = std::dynamic_pointer_cast<A>(asset);
        if (!out) ctx.Fail("asset " + AssetName(path) + " is of the wrong type");
    }
};

// A template by path.
template <>
struct FieldCodec<TemplateRef> {
    static void Read(const Json& v, TemplateRef& out, ReadContext& ctx);
};

// The registration templates need every field reader above.
template <class T>
void TypeRegistry::RegisterComponent(const std::string& name) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo info;
    info.name = name;
    info.makeComponent = [] { return std::unique_ptr<Component>(new T()); };
    info.callbacks = Component::CallbackMaskOf<T>();
    info.componentInstance = [](Component* c) -> void* { return static_cast<T*>(c); };
    DescribeInto<T>(info);
    types_[name] = std::move(info);
    NameComponentType(typeid(T), name);
}

template <class T>
void TypeRegistry::RegisterAsset(const std::string& name) {
    static_assert(std::is_base_of_v<DataAsset, T>);
    TypeInfo info;
    info.name = name;
    info.makeAsset = [] { return std::unique_ptr<DataAsset>(new T()); };
    info.assetInstance = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
    DescribeInto<T>(info);
    types_[name] = std::move(info);
}

}  // namespace engine
