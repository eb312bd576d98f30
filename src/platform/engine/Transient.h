#pragma once
// Transient<T>: a component's run-time state. A copy of the component (a pooled copy, a copied
// subtree) takes every setting by the compiler's own copy, and each Transient member starts
// again instead of taking the original's current value:
//
//     Transient<AudioOutput::Voice> voice_ = -1;  // a copy's voice is -1 again
//     Transient<MaterialRef> greyMat;             // a copy makes its own material
//
// A number, flag or pointer starts again from the value it was declared with; a class type
// (a shared_ptr, a vector, an optional, a std::function) from an empty T{}. So no hand-written
// copy constructor lists the settings, and a setting added later is copied. Inside the
// component a Transient reads and assigns like the T it holds (a class type is a T). Its copy
// constructor is explicit, so `auto held = field;` does not compile (it would be a fresh value):
// write `T held = field;` or `field.value()` (for a std::function, `.value()`: a std::function
// made from the Transient itself would wrap a fresh copy).

#include <type_traits>
#include <utility>

namespace Platform {

template <class T, bool = std::is_class_v<T>>
class Transient;

// A class type: a T whose copy is an empty T.
template <class T>
class Transient<T, true> : public T {
  public:
    using T::operator=;
    Transient() = default;
    Transient(const T& value) : T(value) {}
    Transient(T&& value) : T(std::move(value)) {}
    explicit Transient(const Transient&) : T() {}
    Transient& operator=(const Transient&) {
        static_cast<T&>(*this) = T();
        return *this;
    }

    T& value() { return *this; }
    const T& value() const { return *this; }
};

// A number, flag or pointer: its copy holds the declared value.
template <class T>
class Transient<T, false> {
  public:
    Transient() = default;
    Transient(T initial) : initial_(initial), value_(initial) {}
    explicit Transient(const Transient& other) : initial_(other.initial_), value_(other.initial_) {}
    Transient& operator=(const Transient& other) {
        initial_ = other.initial_;
        value_ = other.initial_;
        return *this;
    }
    Transient& operator=(T value) {
        value_ = value;
        return *this;
    }

    T& value() { return value_; }
    const T& value() const { return value_; }
    operator T&() { return value_; }
    operator const T&() const { return value_; }
    T operator->() const requires std::is_pointer_v<T> { return value_; }
    friend bool operator==(const Transient& a, const Transient& b) { return a.value_ == b.value_; }
    friend bool operator==(const Transient& a, const T& b) { return a.value_ == b; }

  private:
    T initial_{};
    T value_{};
};

}  // namespace Platform
