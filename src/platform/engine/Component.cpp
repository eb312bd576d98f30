/*
 * Applies a component's state changes and passes them on to its scene and the engine. Each setter
 * returns early when nothing changes and stores the new value before telling the scene, so the
 * scene never hears of a change still to come. Hooks run through Engine::Guard, so a throwing hook
 * is logged and the switch stands.
 */
#include "platform/engine/Component.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace Platform {

Component::~Component() = default;

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    live_ = on && started_ && gameObject_ && gameObject_->ActiveInHierarchy();
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->NoteLiveChange(*this);
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) return;
    // The flag is set before the hook runs, so an OnEnable that calls SetEnabled(false) still gets
    // its matching OnDisable, nested inside it.
    if (on && !enableNotified_) {
        enableNotified_ = true;
        Engine::Guard("OnEnable", this, [&] { OnEnable(); });
    } else if (!on && enableNotified_) {
        enableNotified_ = false;
        Engine::Guard("OnDisable", this, [&] { OnDisable(); });
    }
}

void Component::SetFrameData(const void* data) {
    if (frameData_ == data) return;
    frameData_ = data;
    // A listed component's entries keep their copy of it: they take the new one in.
    if (listed_ && gameObject_ && gameObject_->scene()) gameObject_->scene()->NoteLiveChange(*this);
}

void Component::SetFrameIdle(bool idle) {
    if (idle_ == idle) return;
    idle_ = idle;
    if (gameObject_ && gameObject_->scene()) gameObject_->scene()->NoteLiveChange(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

std::string Component::TypeName() const {
    int status = 0;
    char* raw = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && raw) ? raw : typeid(*this).name();
    // The demangled buffer is malloc'd and already copied into name; freeing null after a failure
    // is harmless.
    std::free(raw);
    // "Platform::Door" becomes "Door".
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::StartSequence(Sequence sequence) {
    Engine* engine = Engine::Current();
    if (!engine) throw std::logic_error("StartSequence needs a running engine");
    engine->AddSequence(this, std::move(sequence));
}

}  // namespace Platform
