#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"

namespace engine::render {

struct TrailSettings {
    float lifetime = 1.0f;           // seconds a point lives
    float width = 0.3f;              // metres
    float minVertexDistance = 0.1f;  // metres between stored points
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0f);
    // Ribbons turn to face the camera; otherwise they lie flat across `normal` (skid marks).
    bool faceCamera = true;
    Vec3 normal = Vec3::Up();
    int maxPoints = 256;
    bool emitting = true;
};

struct TrailPoint {
    Vec3 position;
    float age = 0.0f;
    // Not joined to the point before it (emission was off in between).
    bool strokeStart = false;
};

// A ribbon of world points left behind a moving emitter; points age and vanish after the
// lifetime. While not emitting, the ribbon stops growing and fades away.
class Trail {
public:
    explicit Trail(const TrailSettings& settings);

    TrailSettings& Settings() { return settings_; }
    const TrailSettings& Settings() const { return settings_; }

    void SetEmitting(bool emitting);
    bool IsEmitting() const { return settings_.emitting; }
    // Moves the emitter; records a point when emitting and far enough from the last one.
    void SetPosition(const Vec3& world);
    const Vec3& Position() const { return head_; }
    void Clear() { points_.clear(); }
    void Update(float deltaSeconds);
    const std::vector<TrailPoint>& Points() const { return points_; }

private:
    void AppendHeadPoint();

    TrailSettings settings_;
    std::vector<TrailPoint> points_;
    Vec3 head_;
    bool hasHead_ = false;
    bool startStroke_ = true;
};

}  // namespace engine::render
