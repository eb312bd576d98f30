#pragma once
// LiveInstance: the one live component of a kind on the screen, as the managers keep it. The
// component claims the slot when it is created and gives it back when it is destroyed (only if
// it still holds it: a copy made later may have taken it over).
//
//     class ManagerToast : public Platform::ComponentBase<ManagerToast>,
//                          public Platform::LiveInstance<ManagerToast, "ManagerToast"> {
//         void OnCreate() override { Claim(); }
//         void OnDestroy() override { Release(); }
//     };
//     ManagerToast::Live("Show").AddToast(...);   // throws when no ManagerToast is live

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Platform {

// A class name as a template argument: LiveInstance<T, "ManagerToast">.
template <std::size_t N>
struct TypeName {
    constexpr TypeName(const char (&name)[N]) { std::copy_n(name, N, text); }
    char text[N];
};

template <class T, TypeName Name>
class LiveInstance {
  public:
    // The live component, or nullptr.
    static inline T* Instance = nullptr;

    // The live component; throws std::runtime_error naming the operation when there is none
    // ("ManagerToast::Show: there is no ManagerToast on this screen").
    static T& Live(const char* operation = nullptr) {
        if (!Instance)
            throw std::runtime_error(std::string(Name.text) +
                                     (operation ? std::string("::") + operation : "") +
                                     ": there is no " + Name.text + " on this screen");
        return *Instance;
    }

  protected:
    // Makes this component the live one (from OnCreate).
    void Claim() { Instance = static_cast<T*>(this); }
    // Empties the slot if this component holds it (from OnDestroy); true when it did.
    bool Release() {
        if (Instance != static_cast<T*>(this)) return false;
        Instance = nullptr;
        return true;
    }
};

}  // namespace Platform
