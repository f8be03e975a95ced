/*
 * Loads each model on first request and caches it by its relative path, with the world's handles
 * beside the plain data. Handle lists run parallel to the data's meshes and materials, so an index
 * in the data also picks the handle. A failed load builds a small placeholder model in the same
 * form, which lets callers treat both alike.
 */
#include "engine/render/ModelLibrary.h"

#include <spdlog/spdlog.h>

#include "engine/render/GltfLoader.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderWorld.h"

namespace engine::render {

MaterialHandle ModelAsset::MaterialOf(int mesh, std::size_t subMesh) const {
    if (data == nullptr || mesh < 0 || static_cast<std::size_t>(mesh) >= data->meshes.size()) return {};
    const auto& list = data->meshes[static_cast<std::size_t>(mesh)].subMeshMaterials;
    // With a list of {2, -1}, sub-mesh 0 takes materials[2], while sub-mesh 1 and anything past
    // the list get the null handle.
    if (subMesh >= list.size() || list[subMesh] < 0) return {};
    const auto index = static_cast<std::size_t>(list[subMesh]);
    return index < materials.size() ? materials[index] : MaterialHandle{};
}

MeshHandle ModelAsset::ShadowMeshOf(std::size_t node) const {
    if (data == nullptr) return {};
    const int mesh = data->ShadowMeshOf(node);
    return mesh >= 0 && static_cast<std::size_t>(mesh) < meshes.size() ? meshes[static_cast<std::size_t>(mesh)]
                                                                        : MeshHandle{};
}

ModelLibrary::ModelLibrary(RenderWorld& world, std::filesystem::path assetsRoot)
    : world_(world), root_(std::move(assetsRoot)) {}

ModelLibrary::~ModelLibrary() {
    for (auto& [path, asset] : models_) {
        // The placeholder's box comes from the world's Primitive, not CreateMesh, so it is left
        // alone here; its material was created for this asset and is destroyed like the others.
        for (MeshHandle h : asset->meshes)
            if (!asset->placeholder) world_.DestroyMesh(h);
        for (MaterialHandle h : asset->materials) world_.DestroyMaterial(h);
    }
}

const ModelAsset& ModelLibrary::Get(const std::string& relativePath) {
    auto found = models_.find(relativePath);
    // Failures are cached too: a broken file is logged once and not read again by this library.
    if (found != models_.end()) return *found->second;
    auto asset = std::make_unique<ModelAsset>();
    auto data = std::make_shared<ModelData>();
    std::string error;
    if (GltfLoader::LoadFile(root_ / relativePath, *data, error)) {
        for (ModelMesh& mesh : data->meshes) asset->meshes.push_back(world_.CreateMesh(mesh.data));
        for (const Material& m : data->materials) asset->materials.push_back(world_.CreateMaterial(m));
    } else {
        spdlog::error("model {}: {}; a placeholder is drawn", relativePath, error);
        // Starts from fresh data so nothing a failed load may have filled in survives.
        data = std::make_shared<ModelData>();
        data->path = relativePath;
        ModelMesh box;
        box.name = "placeholder";
        // The box's MeshData stays empty, which counts as one sub-mesh, so this single entry gives
        // it material 0.
        box.subMeshMaterials = {0};
        data->meshes.push_back(std::move(box));
        Material magenta;
        magenta.name = "placeholder";
        magenta.color = {1.0f, 0.0f, 1.0f, 1.0f};
        magenta.lit = false;
        data->materials.push_back(magenta);
        ModelNode node;
        node.name = "placeholder";
        node.mesh = 0;
        data->nodes.push_back(node);
        asset->meshes.push_back(world_.Primitive(PrimitiveType::Box));
        asset->materials.push_back(world_.CreateMaterial(magenta));
        asset->placeholder = true;
    }
    asset->data = std::move(data);
    return *models_.emplace(relativePath, std::move(asset)).first->second;
}

}  // namespace engine::render
