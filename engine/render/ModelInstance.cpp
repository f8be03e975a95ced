/*
 * Spreads a model over the render world as one object per drawn node, keeping two parallel lists:
 * object handles and the node index each came from. The constructor fills both, then calls
 * SetWorld, which reads the node matrices from the asset again on every call. Both the world and
 * the asset are held by reference, so they must outlive the instance.
 */
#include "engine/render/ModelInstance.h"

#include "engine/render/RenderWorld.h"

namespace engine::render {

ModelInstance::ModelInstance(RenderWorld& world, const ModelAsset& model, const Mat4& worldMatrix)
    : world_(world), model_(model) {
    const ModelData& data = *model.data;
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        const int mesh = data.nodes[i].mesh;
        // Skipped nodes leave no gap in objects_, so a position there is not a node index; nodes_
        // maps it back.
        if (mesh < 0 || static_cast<std::size_t>(mesh) >= model.meshes.size() || data.IsShadowCaster(i)) continue;
        std::vector<MaterialHandle> materials;
        for (std::size_t s = 0; s < data.meshes[static_cast<std::size_t>(mesh)].data.SubMeshCount(); ++s)
            materials.push_back(model.MaterialOf(mesh, s));
        const ObjectHandle object = world_.CreateObject(model.meshes[static_cast<std::size_t>(mesh)], MaterialHandle{});
        world_.SetMaterials(object, materials);
        world_.SetShadowMesh(object, model.ShadowMeshOf(i));
        objects_.push_back(object);
        nodes_.push_back(static_cast<int>(i));
    }
    SetWorld(worldMatrix);
}

ModelInstance::~ModelInstance() {
    for (ObjectHandle h : objects_) world_.DestroyObject(h);
}

void ModelInstance::SetWorld(const Mat4& worldMatrix) {
    // A node's model matrix already includes its parents, so one product places it, whatever the
    // order.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        world_.SetTransform(objects_[i], worldMatrix * model_.data->nodes[static_cast<std::size_t>(nodes_[i])].model);
}

void ModelInstance::SetVisible(bool visible) {
    for (ObjectHandle h : objects_) world_.SetVisible(h, visible);
}

void ModelInstance::SetShadowFlags(bool castShadows, bool receiveShadows) {
    for (ObjectHandle h : objects_) world_.SetShadowFlags(h, castShadows, receiveShadows);
}

}  // namespace engine::render
