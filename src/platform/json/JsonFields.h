#pragma once
// The field list of a plain record, without the JSON library: a record's header includes this
// and lists its fields once; the files that read or write it include JsonRecord.h.
//
//     static constexpr auto JsonFields() {
//         return Platform::Json::Fields(Platform::Json::Field{"id", &Row::id},
//                                       Platform::Json::Field{"name", &Row::name});
//     }

#include <string>
#include <tuple>
#include <typeinfo>

namespace Platform::Json {

// One field of a record: its JSON key and the member it maps to.
template <class R, class M>
struct Field {
    const char* name;
    M R::*member;
};
// Field{"id", &Row::id} names its record and member types (compilers without deduction for
// aggregates, such as clang 14, need the guide spelled out).
template <class R, class M>
Field(const char*, M R::*) -> Field<R, M>;

// The field list a record's JsonFields() returns, in declaration order.
template <class... F>
constexpr std::tuple<F...> Fields(F... fields) {
    return std::tuple<F...>{fields...};
}

// A type that lists its fields with a static JsonFields().
template <class T>
concept Record = requires {
    T::JsonFields();
};

// The type's name without its namespaces ("WorldEditor::Level" is "Level").
std::string SimpleTypeName(const std::type_info& type);
template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace Platform::Json
