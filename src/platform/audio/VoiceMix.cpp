/*
 * Times a silence by its start on the clock; Over and Played ignore a hold, so their answers count
 * only after Start or Continue, not after Hold.
 */
#include "platform/audio/VoiceMix.h"

#include "platform/engine/Time.h"

namespace Platform {

void Silence::Start(double duration) {
    start_ = Time::Clock();
    position_ = 0;
    duration_ = duration;
}

void Silence::Hold() {
    position_ = Time::Clock() - start_;
}

void Silence::Continue() {
    start_ = Time::Clock() - position_;
}

bool Silence::Over() const {
    return Time::Clock() - start_ >= duration_;
}

double Silence::Played() const {
    return Time::Clock() - start_;
}

}  // namespace Platform
