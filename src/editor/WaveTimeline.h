#pragma once
// WaveTimeline: a strip under the field with the wave's cards along their appearance times, the
// allied ones on the upper row and the enemy ones on the lower, each as its kind's picture, so
// that the designer sees when the units come. Dragging a marker along the strip changes its
// card's appearance time (in tenths of a second); a tap selects the card.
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
    WaveTimeline* timeline = nullptr;  // set with the screen
    Platform::Image* image = nullptr;  // the kind's picture
    ObjectPrefab* widget = nullptr;    // the card it stands for (set by the strip)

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
    Platform::Text* txtEnd = nullptr;  // names the span's end ("60 s")
    // Told when a marker is given its card, so that the screen can dress it as the card's kind.
    std::function<void(TimelineMarker&)> onMarked;

    // The time at the strip's right end: at least 30 s, past the latest card by a tenth,
    // rounded up to 10 s.
    float Span() const { return span_; }
    // The strip's local x of a time, and the time of a local x (kept within the span).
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

  private:
    std::string signature_;
    float span_ = 30;
    bool dragging_ = false;
};

}  // namespace WorldEditor
