#pragma once

#include <vector>

#include "engine/math/Mat4.h"
#include "engine/render/Handle.h"
#include "engine/render/ModelLibrary.h"

namespace engine::render {

class RenderWorld;

// One placed copy of a model: a render object per mesh node (shadow casters excepted: they
// stand in for their parents in the shadow pass), with the model's own materials, moved
// together. Removes its objects when destroyed.
class ModelInstance {
public:
    ModelInstance(RenderWorld& world, const ModelAsset& model, const Mat4& worldMatrix = Mat4::Identity());
    ~ModelInstance();
    ModelInstance(const ModelInstance&) = delete;
    ModelInstance& operator=(const ModelInstance&) = delete;

    void SetWorld(const Mat4& worldMatrix);
    void SetVisible(bool visible);
    void SetShadowFlags(bool castShadows, bool receiveShadows);
    // Objects in the order of the model's mesh nodes.
    const std::vector<ObjectHandle>& Objects() const { return objects_; }

private:
    RenderWorld& world_;
    const ModelAsset& model_;
    std::vector<ObjectHandle> objects_;
    std::vector<int> nodes_;
};

}  // namespace engine::render
