#pragma once

#include "engine/scene/Component.h"
#include "modes/colortiles/ColorTileConfig.h"

namespace modes::colortiles {

// One floor tile: its object carries a MeshRenderer and a Collider. Hiding it switches
// both off while the object itself stays, so a car on it falls through.
class ColorTileView final : public engine::scene::Component {
public:
    void SetMesh(const ColorTileMesh& mesh);
    void SetActive(bool active);

    const ColorTileMesh& Mesh() const { return mesh_; }
    bool IsShown() const { return shown_; }
    engine::Vec3 Position() const;

private:
    ColorTileMesh mesh_;
    bool shown_ = true;
};

}  // namespace modes::colortiles
