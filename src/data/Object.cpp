#include "data/Object.h"

#include <cmath>
#include <stdexcept>

#include "util/NumberFormat.h"

namespace WorldEditor {

namespace {

// The general float text of a field; a NaN or an infinity would make the file unreadable.
std::string FloatText(const char* field, float value) {
    if (!std::isfinite(value))
        throw std::domain_error(std::string(field) + " is " +
                                Kolvar::NumberFormat::FloatGeneral(value) +
                                ", which a level file cannot hold");
    return Kolvar::NumberFormat::FloatGeneral(value);
}

}  // namespace

Object Object::Clone() const {
    return *this;
}

std::string Object::GetJson() const {
    std::string text;
    text.reserve(96);
    text += "\"type\":";
    text += std::to_string(type);
    text += ",";
    text += "\"id\":";
    text += std::to_string(id);
    text += ",";
    text += "\"timeAppear\":";
    text += FloatText("timeAppear", timeAppear);
    text += ",";
    text += "\"timeIdle\":";
    text += FloatText("timeIdle", timeIdle);
    text += ",";
    text += "\"x\":";
    text += FloatText("x", x);
    text += ",";
    text += "\"y\":";
    text += FloatText("y", y);
    text += ",";
    text += "\"isEnemy\":";
    text += isEnemy ? "true" : "false";
    return text;
}

}  // namespace WorldEditor
