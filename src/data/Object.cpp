#include "data/Object.h"

#include <cmath>
#include <stdexcept>
#include <tuple>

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

void AppendValue(std::string& text, const char*, int value) {
    text += std::to_string(value);
}
void AppendValue(std::string& text, const char* field, float value) {
    text += FloatText(field, value);
}
void AppendValue(std::string& text, const char*, bool value) {
    text += value ? "true" : "false";
}

}  // namespace

Object Object::Clone() const {
    return *this;
}

std::string Object::GetJson() const {
    // The reader's field list, in its order: "\"key\":value" pairs joined by commas.
    std::string text;
    text.reserve(96);
    std::apply(
        [&](const auto&... field) {
            bool first = true;
            const auto write = [&](const auto& f) {
                if (!first) text += ",";
                first = false;
                text += "\"";
                text += f.name;
                text += "\":";
                AppendValue(text, f.name, this->*f.member);
            };
            (write(field), ...);
        },
        JsonFields());
    return text;
}

}  // namespace WorldEditor
