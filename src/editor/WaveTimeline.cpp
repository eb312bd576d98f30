/*
 * Lays the wave's cards out as markers along a strip and writes a marker's drag back into its
 * card's time text. OnUpdate compares a text signature of the cards with the last one and, on a
 * change, recomputes the span, hands out the markers anew and counts the stacks. XOf and TimeAt
 * convert over the range from start_ to span_, so both follow the latest layout. A drag pauses the
 * layout and moves its own marker; the first update afterwards sees the changed text.
 */
#include "editor/WaveTimeline.h"

#include <algorithm>
#include <cmath>

#include "data/LevelCheck.h"
#include "editor/EditorPlacement.h"
#include "editor/EditorTexts.h"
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
    // A card without a time field counts as time 0.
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
    visit(txtStart);
}

float WaveTimeline::XOf(float time) const {
    // Times outside the strip land on its ends. With width 1500, start 0 and span 60, time 15
    // gives -750 + 375 = -375. OnUpdate sets the span's end to at least 30 past the start, which
    // keeps the divisor above zero.
    return -width / 2 + (std::clamp(time, start_, span_) - start_) / (span_ - start_) * width;
}

float WaveTimeline::TimeAt(float x) const {
    const float t = start_ + (x + width / 2) / width * (span_ - start_);
    // The lower bound is the start rounded up: at the left end with start 61.84, rounding gives
    // 61.8, before the start, and the clamp lifts it to 61.9.
    return std::clamp(std::round(t * 10) / 10, std::ceil(start_ * 10) / 10, span_);
}

TimelineMarker* WaveTimeline::MarkerOf(const ObjectPrefab* widget) const {
    // A hidden pool marker may still point to its former card, so only shown ones count.
    for (TimelineMarker* m : markers)
        if (m->gameObject()->activeSelf() && m->widget == widget) return m;
    return nullptr;
}

void WaveTimeline::OnUpdate() {
    if (markers.empty() || !selection || !selection->world || dragging_) return;
    const std::vector<ObjectPrefab*> shown = selection->world->ShownWidgets();
    const float start = selection->world->WaveStartOnScreen();
    // The card's place on the field is left out, so moving it there causes no new layout.
    std::string signature = std::to_string(start) + ";";
    float latest = start;
    for (const ObjectPrefab* w : shown) {
        signature += (w->ebTimeAppear ? w->ebTimeAppear->text : "") + (w->IsEnemy() ? "e" : "a") +
                     std::to_string(w->id) + ";";
        if (const auto t = TimeOf(w)) latest = std::max(latest, *t);
    }
    if (signature == signature_) return;
    signature_ = signature;
    start_ = start;
    // For start 62 and latest 102, 62 + 40 * 1.1 = 106 rounds up to 110. With no card after the
    // start the minimum wins, and the end is 92, unrounded.
    span_ = std::max(start + 30, std::ceil((start + (latest - start) * 1.1f) / 10) * 10);
    if (txtEnd) txtEnd->text = NumberFormat::FloatGeneral(span_) + " s";
    if (txtStart)
        txtStart->text = start > 0
                             ? EditorText(kTextWaveStart,
                                          {NumberFormat::FloatGeneral(std::round(start * 10) / 10)})
                             : "0 s";
    // Emptied first, so that a card that is gone or has no readable time keeps no marker.
    Kolvar::Ez::Refresh(markers);
    std::vector<TimelineMarker*> placed;
    for (ObjectPrefab* w : shown) {
        const std::optional<float> t = TimeOf(w);
        if (!t) continue;  // no place on the strip until it is a number
        TimelineMarker* m = Kolvar::Ez::GetClone(markers);
        m->widget = w;
        const float release = Kolvar::LevelCheck::ReleaseTime(*t, start);
        m->gameObject()->SetLocalPosition({XOf(release), w->IsEnemy() ? enemyY : allyY, 0});
        if (m->nEarly) m->nEarly->SetActive(release > *t);
        if (m->image && w->image) {
            m->image->sprite = w->image->sprite;
            // The scale carries the mirroring, so the marker faces as its card does.
            m->image->gameObject()->SetLocalScale(w->image->gameObject()->LocalScale());
        }
        // Comes after the picture is set, so that the layout does not overwrite what the callback
        // changes.
        if (onMarked) onMarked(*m);
        placed.push_back(m);
    }
    ShowCounts(placed);
}

void WaveTimeline::ShowCounts(const std::vector<TimelineMarker*>& placed) const {
    // Markers less than kStackWidth apart on one row are a stack; its last one (drawn on top)
    // names how many.
    for (size_t i = 0; i < placed.size(); ++i) {
        TimelineMarker* m = placed[i];
        if (!m->txtCount) continue;
        const Platform::Vec3 at = m->gameObject()->LocalPosition();
        int count = 0;
        bool last = true;
        for (size_t j = 0; j < placed.size(); ++j) {
            const Platform::Vec3 other = placed[j]->gameObject()->LocalPosition();
            // A marker also matches itself, so a lone one counts 1 and shows no number. With
            // markers at x 0, 10 and 15 on one row, only the third has no later neighbour, and it
            // shows 3.
            if (other.y != at.y || std::abs(other.x - at.x) >= kStackWidth) continue;
            ++count;
            if (j > i) last = false;
        }
        m->txtCount->gameObject()->SetActive(count > 1 && last);
        m->txtCount->text = "\u00D7" + std::to_string(count);
    }
}

// ---- The markers ------------------------------------------------------------------------------

void TimelineMarker::VisitReferences(Platform::ReferenceVisitor& visit) {
    visit(timeline);
    visit(image);
    visit(widget);
    visit(txtCount);
    visit(nEarly);
}

void TimelineMarker::OnPointerClick(const Platform::PointerEvent&) {
    if (timeline && timeline->selection) timeline->selection->Select(widget);
}

void TimelineMarker::OnBeginDrag(const Platform::PointerEvent& e) {
    if (!timeline || !widget) return;
    // Set before anything changes, so that no layout gives this marker to another card during the
    // drag.
    timeline->Dragging(true);
    if (timeline->selection) timeline->selection->Select(widget);
    OnDrag(e);
}

void TimelineMarker::OnDrag(const Platform::PointerEvent& e) {
    if (!timeline || !widget || !widget->ebTimeAppear) return;
    // Interface space is reference pixels from the screen's centre; the strip is unscaled.
    const float x = FieldPointOf(*this, e.position).x - timeline->gameObject()->Position().x;
    const float t = timeline->TimeAt(x);
    widget->ebTimeAppear->SetText(NumberFormat::FloatGeneral(t));
    Platform::Vec3 at = gameObject()->LocalPosition();
    // Placed from the rounded time, not the pointer, so it moves in tenths. With start 0, span 60
    // and width 1500, x 101 gives 34.04 s, kept as 34, and the marker stands at 100.
    gameObject()->SetLocalPosition({timeline->XOf(t), at.y, at.z});
}

void TimelineMarker::OnEndDrag(const Platform::PointerEvent&) {
    if (!timeline) return;
    // The steps only changed the text; the whole drag is committed once, here at its end.
    timeline->Dragging(false);
    if (timeline->selection && timeline->selection->world)
        timeline->selection->world->Commit("editing a time");
}

}  // namespace WorldEditor
