#pragma once
// JsonHelper: reads and writes top-level JSON arrays of records by wrapping them in an object
// with one member, the way every list of the game is read (the tables, the level file, the
// language table).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/json/JsonRecord.h"

namespace Kolvar {

class JsonHelper {
  public:
    // The array in json, read as the member "array" of a wrapper object; nothing when it cannot
    // be read, with an error logged whose message is T's simple name and whose detail says
    // where and why (line and column for a text that is not JSON).
    template <class T>
    static std::optional<std::vector<T>> GetJsonArray(std::string_view json) {
        return Read<Wrapper<T>, T>(json, "array");
    }
    // The list in json, read as the member "list" of a wrapper object; nothing when it cannot
    // be read, logged like GetJsonArray, the detail after "where: " when where is given (the
    // file the text came from).
    template <class T>
    static std::optional<std::vector<T>> GetJsonList(std::string_view json,
                                                     std::string_view where = {}) {
        return Read<ListWrapper<T>, T>(json, "list", where);
    }
    // Why json does not read as a list of T, as GetJsonList would log it; "" when it reads.
    // Nothing is logged.
    template <class T>
    static std::string ListProblem(std::string_view json) {
        try {
            Platform::Json::FromValue<ListWrapper<T>>(Wrap("list", json));
            return "";
        } catch (const Platform::Json::Error& e) {
            return Detail(e, "list");
        }
    }
    // The array as a bare compact JSON array: the wrapper's text without its first 9 characters
    // ({"array":) and its last one (}).
    template <class T>
    static std::string ArrayToJson(const std::vector<T>& array) {
        const std::string text = Platform::Json::ToText(Wrapper<T>{array});
        return text.substr(9, text.size() - 10);
    }
    // The list as a bare compact JSON array: the wrapper's text without its first 8 characters
    // ({"list":) and its last one (}).
    template <class T>
    static std::string ListToJson(const std::vector<T>& list) {
        const std::string text = Platform::Json::ToText(ListWrapper<T>{list});
        return text.substr(8, text.size() - 9);
    }

  private:
    template <class T>
    struct Wrapper {
        std::vector<T> array;
        static constexpr auto JsonFields() {
            return Platform::Json::Fields(Platform::Json::Field{"array", &Wrapper::array});
        }
    };
    template <class T>
    struct ListWrapper {
        std::vector<T> list;
        static constexpr auto JsonFields() {
            return Platform::Json::Fields(Platform::Json::Field{"list", &ListWrapper::list});
        }
    };

    // {member: the value of json}. The text is parsed alone and must be one JSON value, so
    // text that closes its array and goes on ("[],\"list\":[...]") cannot reach into the
    // wrapper, and the parser's lines and columns are the text's own.
    static Platform::Json::Value Wrap(const char* member, std::string_view json);
    // The log detail for a failed read: the parser's message, or the path of the bad value
    // without the wrapper's member.
    static std::string Detail(const Platform::Json::Error& error, std::string_view member);

    template <class W, class T>
    static std::optional<std::vector<T>> Read(std::string_view json, const char* member,
                                              std::string_view where = {}) {
        try {
            // Dismantled, not destroyed: the library's destruction of a large value allocates.
            Platform::Json::Value value = Wrap(member, json);
            std::optional<W> wrapper;
            try {
                wrapper = Platform::Json::FromValue<W>(value);
            } catch (...) {
                Platform::Json::Dismantle(value);
                throw;
            }
            Platform::Json::Dismantle(value);
            if constexpr (std::is_same_v<W, ListWrapper<T>>)
                return std::move(wrapper->list);
            else
                return std::move(wrapper->array);
        } catch (const Platform::Json::Error& e) {
            const std::string detail = Detail(e, member);
            Platform::Log::Error(Platform::Json::SimpleTypeName<T>(),
                                 where.empty() ? detail : std::string(where) + ": " + detail);
            return std::nullopt;
        }
    }
};

}  // namespace Kolvar
