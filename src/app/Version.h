#pragma once
// The one place the version number lives.

namespace Kolvar {
constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 1;
constexpr int kVersionPatch = 0;
constexpr const char* kVersionText = "0.1.0";
}  // namespace Kolvar
