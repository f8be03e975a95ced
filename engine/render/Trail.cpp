/*
 * Builds the ribbon's point list, oldest first, from the emitter's movement. SetPosition and
 * SetEmitting append points through AppendHeadPoint, and Update ages them and drops the expired
 * ones.
 */
#include "engine/render/Trail.h"

#include <algorithm>

namespace engine::render {

Trail::Trail(const TrailSettings& settings) : settings_(settings) {
    settings_.maxPoints = std::max(2, settings_.maxPoints);
    points_.reserve(static_cast<std::size_t>(settings_.maxPoints));
}

void Trail::SetEmitting(bool emitting) {
    // A new stroke starts where the emitter is now, not joined to where it last stopped.
    if (emitting && !settings_.emitting) {
        // With no position known yet the flag stays set, and the first point stored later consumes
        // it.
        startStroke_ = true;
        if (hasHead_) AppendHeadPoint();
    }
    settings_.emitting = emitting;
}

void Trail::SetPosition(const Vec3& world) {
    const bool first = !hasHead_;
    head_ = world;
    hasHead_ = true;
    if (!settings_.emitting) return;
    // Compares squared lengths: at a spacing of 0.1, a move of 0.08 gives 0.0064 < 0.01 and stores
    // nothing.
    if (first || startStroke_ || points_.empty() ||
        (world - points_.back().position).SqrLength() >= settings_.minVertexDistance * settings_.minVertexDistance) {
        AppendHeadPoint();
    }
}

void Trail::AppendHeadPoint() {
    if (points_.size() >= static_cast<std::size_t>(settings_.maxPoints)) points_.erase(points_.begin());
    points_.push_back({head_, 0.0f, startStroke_});
    startStroke_ = false;
}

void Trail::Update(float deltaSeconds) {
    for (TrailPoint& p : points_) p.age += deltaSeconds;
    const float life = settings_.lifetime;
    // Points are appended with age 0, so ages fall towards the back and everything before the
    // first live point has expired.
    const auto firstAlive =
        std::find_if(points_.begin(), points_.end(), [life](const TrailPoint& p) { return p.age < life; });
    points_.erase(points_.begin(), firstAlive);
}

}  // namespace engine::render
