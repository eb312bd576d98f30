#pragma once
// Recording and playing back a run's raw input. An InputRecorder, attached to the engine,
// writes every frame's delta and every raw input the frame delivered (pointer presses, moves
// and releases, text and keys) with the frame's number; an InputRecording read from such a
// file hands a player loop the same deltas and input frame by frame, so a run replays on any
// backend. The format is text, one item per line:
//
//   kolvar-input 1                         the header
//   f FRAME DT                             a frame and its delta in seconds
//   d FRAME POINTER BUTTON X Y             pointer down (reference pixels)
//   m FRAME POINTER X Y                    pointer move
//   u FRAME POINTER BUTTON X Y             pointer up
//   k FRAME KEY                            a key
//   t FRAME HEX                            typed text as hexadecimal UTF-8 bytes
//
// Frames count from 1, the engine's frame count during the frame; input lines come after
// their frame's line.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace Platform {

class InputRecorder {
  public:
    // Writes to out, which must outlive the recorder; the header at once.
    explicit InputRecorder(std::ostream& out);
    // Engine use: a frame begins with this delta.
    void OnFrame(std::int64_t frame, float dt);
    // Engine use: the frame delivers this input.
    void OnInput(std::int64_t frame, const RawInput& in);

  private:
    std::ostream& out_;
};

class InputRecording {
  public:
    struct Frame {
        float dt = 0;
        std::vector<RawInput> input;
    };

    // Parses a recording; throws std::runtime_error naming the line of a fault.
    static InputRecording Parse(const std::string& text);
    // Reads and parses a file; throws IoError or std::runtime_error naming the file.
    static InputRecording Load(const std::string& path);

    // Frames in order; frame n is frames()[n - 1].
    const std::vector<Frame>& frames() const { return frames_; }

  private:
    std::vector<Frame> frames_;
};

}  // namespace Platform
