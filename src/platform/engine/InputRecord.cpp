/*
 * Writes a run's frames and raw input as lines of text and reads them back into the same
 * structure. InputRecorder expects OnFrame before the OnInput calls of that frame, because Parse
 * accepts input only for the frame line read last. Floats are written in their shortest exact form
 * and typed text as hexadecimal, so values survive the round trip and no typed character can break
 * a line. Parse stops at the first fault with its line number, and Load adds the file's path.
 */
#include "platform/engine/InputRecord.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/Files.h"

namespace Platform {

namespace {

// Parse compares the whole first line with this, so changing it makes recordings with the former
// header unreadable.
constexpr const char* kHeader = "kolvar-input 1";

// Shortest text that reads back as the same float.
std::string FloatText(float v) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
    return std::string(buffer, end);
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // Unsigned, since a UTF-8 byte above 127 in a signed char would give a negative index. Byte
    // 0x4a becomes "4a": 4 from the high half, 10 from the low.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

std::string Unhex(const std::string& hex) {
    if (hex.size() % 2) throw std::runtime_error("odd number of hexadecimal digits");
    std::string bytes;
    for (size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [p, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        // The end pointer is checked as well: for "4g" from_chars succeeds on the 4 alone and
        // stops before the g.
        if (ec != std::errc() || p != hex.data() + i + 2)
            throw std::runtime_error("\"" + hex + "\" is not hexadecimal");
        bytes += static_cast<char>(value);
    }
    return bytes;
}

int ButtonNumber(PointerButton b) {
    return static_cast<int>(b);
}

}  // namespace

InputRecorder::InputRecorder(std::ostream& out) : out_(out) {
    out_ << kHeader << '\n';
}

void InputRecorder::OnFrame(std::int64_t frame, float dt) {
    out_ << "f " << frame << ' ' << FloatText(dt) << '\n';
}

void InputRecorder::OnInput(std::int64_t frame, const RawInput& in) {
    using K = RawInput::Kind;
    switch (in.kind) {
        case K::PointerDown:
        case K::PointerUp:
            out_ << (in.kind == K::PointerDown ? "d " : "u ") << frame << ' ' << in.pointerId << ' '
                 << ButtonNumber(in.button) << ' ' << FloatText(in.position.x) << ' '
                 << FloatText(in.position.y) << '\n';
            break;
        case K::PointerMove:
            out_ << "m " << frame << ' ' << in.pointerId << ' ' << FloatText(in.position.x) << ' '
                 << FloatText(in.position.y) << '\n';
            break;
        case K::Key:
            out_ << "k " << frame << ' ' << in.key << '\n';
            break;
        case K::Text:
            out_ << "t " << frame << ' ' << Hex(in.text) << '\n';
            break;
        case K::Scroll:
            out_ << "s " << frame << ' ' << FloatText(in.position.x) << ' '
                 << FloatText(in.position.y) << ' ' << FloatText(in.scroll) << '\n';
            break;
    }
    // Flushed after each input, so the recording reaches the stream's target up to the latest
    // input even if the run ends abruptly.
    out_.flush();
}

InputRecording InputRecording::Parse(const std::string& text) {
    InputRecording recording;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    // Captures number by reference, so the message names the line being read when it is called.
    auto fail = [&](const std::string& why) -> std::runtime_error {
        return std::runtime_error("input recording line " + std::to_string(number) + ": " + why);
    };
    while (std::getline(lines, line)) {
        ++number;
        if (number == 1) {
            if (line != kHeader)
                throw fail("not a recording (no \"" + std::string(kHeader) + "\")");
            continue;
        }
        if (line.empty()) continue;
        std::istringstream in(line);
        char kind = 0;
        std::int64_t frame = 0;
        in >> kind >> frame;
        if (!in || frame < 1) throw fail("needs a kind and a frame number from 1");
        auto& frames = recording.frames_;
        if (kind == 'f') {
            float dt = 0;
            in >> dt;
            // Written as !(dt > 0) so that NaN is refused along with zero and negative values.
            if (!in || !(dt > 0) || !std::isfinite(dt)) throw fail("needs a positive delta");
            // Frames must follow without gaps or repeats: after two frames only number 3 is
            // accepted, which keeps frame n at index n - 1.
            if (frame != static_cast<std::int64_t>(frames.size()) + 1)
                throw fail("frame " + std::to_string(frame) + " out of order");
            frames.push_back({dt, {}});
            continue;
        }
        // Also refuses input before the first frame line: the list is then empty and frame is at
        // least 1. So frames.back() below has an element.
        if (frame != static_cast<std::int64_t>(frames.size()))
            throw fail("input of frame " + std::to_string(frame) + " outside its frame");
        RawInput raw;
        int button = 0;
        if (kind == 'd' || kind == 'u') {
            raw.kind = kind == 'd' ? RawInput::Kind::PointerDown : RawInput::Kind::PointerUp;
            in >> raw.pointerId >> button >> raw.position.x >> raw.position.y;
            // After a failed read button is 0 or out of range; a 0 passes here and the stream
            // check below reports the line.
            if (button < 0 || button > ButtonNumber(PointerButton::Middle))
                throw fail("button " + std::to_string(button) + " is not 0, 1 or 2");
            raw.button = static_cast<PointerButton>(button);
        } else if (kind == 'm') {
            raw.kind = RawInput::Kind::PointerMove;
            in >> raw.pointerId >> raw.position.x >> raw.position.y;
        } else if (kind == 'k') {
            raw.kind = RawInput::Kind::Key;
            in >> raw.key;
        } else if (kind == 's') {
            raw.kind = RawInput::Kind::Scroll;
            in >> raw.position.x >> raw.position.y >> raw.scroll;
            // A failed read is left to the common check below, which gives the fitting message.
            if (in && !std::isfinite(raw.scroll)) throw fail("needs a finite wheel turn");
        } else if (kind == 't') {
            raw.kind = RawInput::Kind::Text;
            std::string hex;
            in >> hex;
            try {
                raw.text = Unhex(hex);
            } catch (const std::runtime_error& e) {
                throw fail(e.what());
            }
        } else {
            throw fail(std::string("unknown kind '") + kind + "'");
        }
        // One check serves the kinds above, since a failed extraction leaves the stream failed for
        // those after it.
        if (!in) throw fail("missing or bad values");
        frames.back().input.push_back(raw);
    }
    // No line was read at all. A header alone is valid and gives a recording without frames.
    if (number == 0) throw std::runtime_error("input recording: empty");
    return recording;
}

InputRecording InputRecording::Load(const std::string& path) {
    try {
        return Parse(Files::ReadAll(path));
    } catch (const IoError&) {
        // Passed on unchanged, ahead of the handler below, which puts the path in front of other
        // runtime errors such as those from Parse.
        throw;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace Platform
