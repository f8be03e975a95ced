#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Handle.h"
#include "engine/render/ModelData.h"

namespace engine::render {

class RenderWorld;

// A model made drawable in one render world: its meshes and materials as handles.
struct ModelAsset {
    std::shared_ptr<const ModelData> data;
    std::vector<MeshHandle> meshes;        // per model mesh
    std::vector<MaterialHandle> materials;  // per model material
    // True when the file was missing or broken and a magenta box stands in for it.
    bool placeholder = false;

    // The material of sub-mesh `subMesh` of mesh `mesh` (null: the default material).
    MaterialHandle MaterialOf(int mesh, std::size_t subMesh) const;
    // What node `node` casts its shadow with: its shadow caster's mesh, or null for its own.
    MeshHandle ShadowMeshOf(std::size_t node) const;
};

// Loads models under an assets folder once each and keeps their meshes and materials in a
// render world (which must outlive it). A missing or broken model is logged with its path
// and drawn as a magenta box, as missing textures are.
class ModelLibrary {
public:
    ModelLibrary(RenderWorld& world, std::filesystem::path assetsRoot);
    ~ModelLibrary();
    ModelLibrary(const ModelLibrary&) = delete;
    ModelLibrary& operator=(const ModelLibrary&) = delete;

    // `relativePath` under the assets folder, e.g. "models/car_starter.glb".
    const ModelAsset& Get(const std::string& relativePath);
    RenderWorld& World() { return world_; }
    const std::filesystem::path& AssetsRoot() const { return root_; }

private:
    RenderWorld& world_;
    std::filesystem::path root_;
    std::map<std::string, std::unique_ptr<ModelAsset>> models_;
};

}  // namespace engine::render
