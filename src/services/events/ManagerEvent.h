#pragma once
// ManagerEvent: the process-wide event bus. Handlers register under a name; a raise calls every
// handler of that name with the payload, at once and in registration order. The list is walked
// by index with its length read again at every step, so a handler registered during a raise is
// reached in it and a removal shifts the later ones down.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace Kolvar {

// The payload of a raise: a pointer to any object, or nothing. Reading it as the wrong type is
// an error, not a crash.
class EventPayload {
  public:
    EventPayload() = default;
    template <class T>
    EventPayload(T* object) : object_(object), type_(&typeid(T)) {}  // NOLINT: implicit on purpose

    bool empty() const { return object_ == nullptr; }
    // The object as T; throws std::bad_cast when the payload is of another type or absent.
    template <class T>
    T& As() const {
        if (!object_ || *type_ != typeid(T)) throw std::bad_cast();
        return *static_cast<T*>(object_);
    }

  private:
    void* object_ = nullptr;
    const std::type_info* type_ = nullptr;
};

// A handler with an identity: two handlers are equal when they were made from the same
// receiving object and the same method (see EventHandler::Of).
class EventHandler {
  public:
    EventHandler() = default;
    // A handler calling receiver->method(payload). Copying it never allocates.
    template <class R>
    static EventHandler Of(R* receiver, void (R::*method)(const EventPayload&)) {
        using M = void (R::*)(const EventPayload&);
        static_assert(sizeof(M) <= sizeof(MethodBytes), "unexpected method pointer size");
        EventHandler h;
        h.receiver_ = receiver;
        std::memcpy(h.method_.data(), &method, sizeof(M));
        h.invoke_ = [](const void* r, const MethodBytes& bytes, const EventPayload& p) {
            M m;
            std::memcpy(&m, bytes.data(), sizeof(M));
            (static_cast<R*>(const_cast<void*>(r))->*m)(p);
        };
        return h;
    }
    // A handler from a function object, identified by key: equal to handlers of the same key.
    static EventHandler Function(const void* key, std::function<void(const EventPayload&)> fn) {
        EventHandler h;
        h.receiver_ = key;
        h.function_ = std::make_shared<std::function<void(const EventPayload&)>>(std::move(fn));
        return h;
    }

    explicit operator bool() const { return invoke_ || (function_ && *function_); }
    bool operator==(const EventHandler& o) const {
        return receiver_ == o.receiver_ && method_ == o.method_;
    }
    void operator()(const EventPayload& p) const {
        if (invoke_) {
            const MethodBytes method = method_;
            invoke_(receiver_, method, p);
        } else if (function_) {
            auto keep = function_;  // the registration may go away while it runs
            (*keep)(p);
        }
    }

  private:
    using MethodBytes = std::array<unsigned char, 16>;
    using Invoke = void (*)(const void*, const MethodBytes&, const EventPayload&);

    const void* receiver_ = nullptr;
    MethodBytes method_{};
    Invoke invoke_ = nullptr;
    std::shared_ptr<std::function<void(const EventPayload&)>> function_;
};

// One registration.
struct EventObject {
    std::string cmd;
    EventHandler callBack;
    EventObject(std::string c, EventHandler cal) : cmd(std::move(c)), callBack(std::move(cal)) {}
};

class ManagerEvent {
  public:
    // Appends a registration; checks nothing.
    static void RegEvent(const std::string& cmd, EventHandler cal);
    // Calls every handler registered under cmd with obj, in list order.
    static void RaiseEvent(const std::string& cmd, const EventPayload& obj = {});
    // Removes every registration of cmd (with this handler, when one is given).
    static void RemoveEvent(const std::string& cmd, const EventHandler& cal = {});
    // Empties the whole list, whatever the argument.
    static void ClearEvent(const std::string& cmd = {});
    // The registrations, in order.
    static const std::vector<EventObject>& Registrations() { return arrEvent; }

  private:
    static inline std::vector<EventObject> arrEvent;
};

}  // namespace Kolvar
