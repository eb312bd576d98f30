/*
 * Lays the shown cards out as pooled markers along a time axis and writes a dragged marker's time
 * back into its card's text field. OnUpdate compares a signature of the cards with the last one
 * and rebuilds the strip only when it differs. A drag suspends that rebuild through the shared
 * dragging flag, moves its own marker meanwhile, and commits once at its end. XOf and TimeAt
 * convert between time and position using the current span.
 */
#include "editor/WaveTimeline.h"

#include <algorithm>
#include <cmath>

#include "editor/LevelManager.h"
#include "editor/WorldEditor.h"
#include "platform/engine/GameObject.h"
#include "util/Ez.h"
#include "util/NumberFormat.h"

namespace WorldEditor {

using Kolvar::NumberFormat;

namespace {

// A card's appearance time; nothing while its text is not a number.
std::optional<float> TimeOf(const ObjectPrefab* widget) {
    if (!widget->ebTimeAppear) return 0.0f;
    const auto t = NumberFormat::ParseFloat(widget->ebTimeAppear->text);
    return t.ok() ? std::optional<float>(t.value) : std::nullopt;
}

}  // namespace

// ---- The strip --------------------------------------------------------------------------------

void WaveTimeline::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(selection);
    visit(markers);
    visit(txtEnd);
}

float WaveTimeline::XOf(float time) const {
    // With width 1500 and a span of 60, time 15 lies a quarter of the way along, at x -375.
    return -width / 2 + std::clamp(time, 0.0f, span_) / span_ * width;
}

float WaveTimeline::TimeAt(float x) const {
    const float t = (x + width / 2) / width * span_;
    // Rounds to tenths before clamping: with width 1500 and span 60, x -371 is 15.16 s and becomes
    // 15.2.
    return std::clamp(std::round(t * 10) / 10, 0.0f, span_);
}

TimelineMarker* WaveTimeline::MarkerOf(const ObjectPrefab* widget) const {
    for (TimelineMarker* m : markers)
        if (m->gameObject()->activeSelf() && m->widget == widget) return m;
    // Inactive markers are passed over above because they may still point to the card they stood
    // for earlier.
    return nullptr;
}

void WaveTimeline::OnUpdate() {
    if (markers.empty() || !selection || !selection->world || dragging_) return;
    const std::vector<ObjectPrefab*> shown = selection->world->ShownWidgets();
    std::string signature;
    float latest = 0;
    for (const ObjectPrefab* w : shown) {
        // The raw text is used, so a change to or from an unreadable time also counts. The card's
        // place on the field is left out, as the strip does not show it.
        signature += (w->ebTimeAppear ? w->ebTimeAppear->text : "") + (w->IsEnemy() ? "e" : "a") +
                     std::to_string(w->id) + ";";
        if (const auto t = TimeOf(w)) latest = std::max(latest, *t);
    }
    if (signature == signature_) return;
    signature_ = signature;
    // A latest time of 47 gives 51.7 and so a span of 60; 20 gives 22, which rounds to 30. This
    // must precede the XOf calls below, which divide by the span.
    span_ = std::max(30.0f, std::ceil(latest * 1.1f / 10) * 10);
    if (txtEnd) txtEnd->text = NumberFormat::FloatGeneral(span_) + " s";
    Kolvar::Ez::Refresh(markers);
    for (ObjectPrefab* w : shown) {
        const std::optional<float> t = TimeOf(w);
        if (!t) continue;  // no place on the strip until it is a number
        TimelineMarker* m = Kolvar::Ez::GetClone(markers);
        m->widget = w;
        m->gameObject()->SetLocalPosition({XOf(*t), w->IsEnemy() ? enemyY : allyY, 0});
        if (m->image && w->image) {
            m->image->sprite = w->image->sprite;
            m->image->gameObject()->SetLocalScale(w->image->gameObject()->LocalScale());
        }
        if (onMarked) onMarked(*m);
    }
}

// ---- The markers ------------------------------------------------------------------------------

void TimelineMarker::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(timeline);
    visit(image);
    visit(widget);
}

void TimelineMarker::OnPointerClick(const Platform::PointerEvent&) {
    if (timeline && timeline->selection) timeline->selection->Select(widget);
}

void TimelineMarker::OnBeginDrag(const Platform::PointerEvent& e) {
    if (!timeline || !widget) return;
    timeline->Dragging(true);
    if (timeline->selection) timeline->selection->Select(widget);
    // The first event is handled as a drag step too, so the marker follows from the start.
    OnDrag(e);
}

void TimelineMarker::OnDrag(const Platform::PointerEvent& e) {
    if (!timeline || !widget || !widget->ebTimeAppear) return;
    // Interface space is reference pixels from the screen's centre; the strip is unscaled.
    const float x = e.position.x - 960 - timeline->gameObject()->Position().x;
    const float t = timeline->TimeAt(x);
    widget->ebTimeAppear->SetText(NumberFormat::FloatGeneral(t));
    Platform::Vec3 at = gameObject()->LocalPosition();
    // The marker is placed from the rounded time, not the pointer, so it stands exactly where its
    // card's text says.
    gameObject()->SetLocalPosition({timeline->XOf(t), at.y, at.z});
}

void TimelineMarker::OnEndDrag(const Platform::PointerEvent&) {
    if (!timeline) return;
    // The changed text now differs from the stored signature, so the next OnUpdate can lay the
    // strip out with a fitting span.
    timeline->Dragging(false);
    if (timeline->selection && timeline->selection->world)
        timeline->selection->world->Commit("editing a time");
}

}  // namespace WorldEditor
