#pragma once
// WaveTimeline: a strip under the field with the wave's cards along the battle clock, the allied
// ones on the upper row and the enemy ones on the lower, each as its kind's picture, so that the
// designer sees when the units come. The strip begins where the battle loads the wave (the
// clock is never reset, so a later wave starts where the waves before it end) and each marker
// stands at its card's real release time: a card whose time lies before the wave's start is
// released at once as the wave loads, stands at the start and is marked. Markers standing on
// each other show how many they are. Dragging a marker along the strip changes its card's
// appearance time (in tenths of a second, not before the start); a tap selects the card.
//
// Sections: the strip, the markers.

#include <functional>
#include <string>
#include <vector>

#include "editor/EditorSelection.h"
#include "platform/engine/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace WorldEditor {

class WaveTimeline;

// One card's marker on the strip; the strip's pool holds them.
class TimelineMarker : public Platform::ComponentBase<TimelineMarker> {
  public:
    WaveTimeline* timeline = nullptr;        // set with the screen
    Platform::Image* image = nullptr;        // the kind's picture
    ObjectPrefab* widget = nullptr;          // the card it stands for (set by the strip)
    Platform::Text* txtCount = nullptr;      // "x3" on the top marker of a stack; optional
    Platform::GameObject* nEarly = nullptr;  // shown when the card comes at once; optional

    unsigned PointerEvents() const override {
        return Platform::kPointerClick | Platform::kPointerBeginDrag | Platform::kPointerDrag |
               Platform::kPointerEndDrag;
    }
    void OnPointerClick(const Platform::PointerEvent& e) override;
    void OnBeginDrag(const Platform::PointerEvent& e) override;
    void OnDrag(const Platform::PointerEvent& e) override;
    void OnEndDrag(const Platform::PointerEvent& e) override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;
};

class WaveTimeline : public Platform::ComponentBase<WaveTimeline> {
  public:
    // --- Settings (with the screen) ---
    EditorSelection* selection = nullptr;
    std::vector<TimelineMarker*> markers;  // marker pool; element 0 is the template
    float width = 1500;                    // the strip's length for its time span
    float allyY = 22;                      // the rows' heights on the strip
    float enemyY = -22;
    Platform::Text* txtEnd = nullptr;    // names the span's end ("60 s")
    Platform::Text* txtStart = nullptr;  // names the wave's start ("0 s", "starts 62 s")
    // Told when a marker is given its card, so that the screen can dress it as the card's kind.
    std::function<void(TimelineMarker&)> onMarked;

    // The time at the strip's right end: at least 30 s past the start, past the latest card by
    // a tenth, rounded up to 10 s.
    float Span() const { return span_; }
    // The clock at the strip's left end: when the battle loads the wave.
    float Start() const { return start_; }
    // The strip's local x of a time, and the time of a local x (kept within the strip).
    float XOf(float time) const;
    float TimeAt(float x) const;
    // The marker of a card, or nullptr.
    TimelineMarker* MarkerOf(const ObjectPrefab* widget) const;

    // Lays the markers out again whenever the cards or their times changed (not while one is
    // dragged, so that the span holds still under the pointer).
    void OnUpdate() override;
    void VisitReferences(Platform::ReferenceVisitor& visit) override;

    // Marker use.
    void Dragging(bool on) { dragging_ = on; }
    // Markers closer than this on a row stand on each other.
    static constexpr float kStackWidth = 20;

  private:
    void ShowCounts(const std::vector<TimelineMarker*>& placed) const;
    std::string signature_;
    float span_ = 30;
    float start_ = 0;
    bool dragging_ = false;
};

}  // namespace WorldEditor
