/*
 * Mirrors one car into a render world: the constructor creates its materials and objects, and each
 * Sync copies the car's current pose and view state onto them. Pieces are grouped by what carries
 * them and store a matrix relative to that carrier, so a whole group moves with one parent matrix
 * per frame. Looks and skid trails are redone only when a revision or generation number differs
 * from the one last seen. The car, the render world and the model library are not owned and must
 * stay alive while the binding is in use.
 */
#include "vehicle/car/VehicleRenderBinding.h"

#include <cmath>

#include "vehicle/car/TankVehicleView.h"

namespace vehicle {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using namespace engine::render;

namespace {

// Colours of the named materials of the car data; unknown names draw grey.
engine::Color NamedColor(const std::string& name) {
    if (name == "tyre") return {0.08f, 0.08f, 0.08f, 1.0f};
    if (name == "tyre_sport") return {0.15f, 0.1f, 0.1f, 1.0f};
    if (name == "tyre_chrome") return {0.75f, 0.75f, 0.8f, 1.0f};
    if (name == "carbon") return {0.1f, 0.1f, 0.12f, 1.0f};
    if (name == "steel") return {0.55f, 0.57f, 0.6f, 1.0f};
    if (name == "spikes") return {0.3f, 0.3f, 0.32f, 1.0f};
    return engine::Color::Gray();
}

bool IsPrimitiveName(const std::string& mesh) { return mesh == "box" || mesh == "cylinder"; }

// Whether `node` is `ancestor` or lies below it.
bool IsUnder(const ModelData& data, int node, int ancestor) {
    // The walk counts the node itself and ends past a root, whose parent is negative. A negative
    // ancestor therefore gives false.
    for (int n = node; n >= 0; n = data.nodes[static_cast<std::size_t>(n)].parent)
        if (n == ancestor) return true;
    return false;
}

// The node's matrix in the frame of its ancestor.
Mat4 RelativeTo(const ModelData& data, int ancestor, int node) {
    Mat4 m = Mat4::Identity();
    // Climbing towards the root multiplies each parent on the left. The ancestor's own matrix is
    // left out, because Sync supplies the turret and gun frames itself; the ancestor relative to
    // itself is identity.
    for (int n = node; n >= 0 && n != ancestor; n = data.nodes[static_cast<std::size_t>(n)].parent)
        m = data.nodes[static_cast<std::size_t>(n)].local * m;
    return m;
}

// The first node that carries a mesh, -1 when none does.
int FirstMeshNode(const ModelData& data) {
    for (std::size_t i = 0; i < data.nodes.size(); ++i)
        if (data.nodes[i].mesh >= 0) return static_cast<int>(i);
    return -1;
}

}  // namespace

VehicleRenderBinding::VehicleRenderBinding(RenderWorld& renderWorld, VehicleInstance& car, ModelLibrary* models)
    : render_(renderWorld), car_(car), models_(models) {
    // Both materials must exist before the build functions run, since those hand the handles to
    // the objects they create. They are private to this car, so painting it leaves other cars
    // alone.
    Material body;
    body.name = "body";
    body.smoothness = 0.7f;
    bodyMaterial_ = render_.CreateMaterial(body);
    Material glass;
    glass.name = "glass";
    glass.transparent = true;
    glass.smoothness = 0.9f;
    glassMaterial_ = render_.CreateMaterial(glass);
    const CarTemplate& t = car_.Config().Template;
    // The library is asked only when there is one and the template names a path. A placeholder
    // model counts as no model and leads to the primitives.
    const ModelAsset* model = models_ != nullptr && !t.Model.Path.empty() ? &models_->Get(t.Model.Path) : nullptr;
    if (model != nullptr && !model->placeholder) {
        BuildFromModel(*model);
    } else {
        BuildFromPrimitives();
    }
    // The object count is fixed here, one per wheel view. The three wheel lists share an index and
    // must grow together, as must the hub lists below.
    for (std::size_t i = 0; i < car_.View().WheelViews().size(); ++i) {
        wheels_.push_back(render_.CreateObject(render_.Primitive(PrimitiveType::Cylinder), MaterialFor("tyre")));
        wheelModelLocal_.push_back(Mat4::Identity());
        wheelIsModel_.push_back(false);
    }
    for (std::size_t i = 0; i < car_.Customizer().VisualHubs().size(); ++i) {
        hubs_.push_back(render_.CreateObject(render_.Primitive(PrimitiveType::Box), bodyMaterial_));
        hubModelLocal_.push_back(Mat4::Identity());
        hubIsModel_.push_back(false);
    }
    // Runs last because the look refresh it triggers indexes the wheel and hub lists filled above.
    Sync();
}

void VehicleRenderBinding::BuildFromModel(const ModelAsset& model) {
    modelled_ = true;
    const ModelData& data = *model.data;
    const CarTemplate& t = car_.Config().Template;
    // The node indices stay at -1 for a car that is not a tank, which sends every mesh to the body
    // group below.
    const int turret = t.IsTank ? data.FindNode(t.Tank.TurretNode) : -1;
    const int gun = t.IsTank ? data.FindNode(t.Tank.GunNode) : -1;
    const auto findTread = [&](const std::string& name) {
        return t.IsTank && !name.empty() ? data.FindNode(name) : -1;
    };
    const int treadUpper = findTread(t.Tank.TreadUpperNode);
    const int treadLower = findTread(t.Tank.TreadLowerNode);
    for (std::size_t i = 0; i < data.nodes.size(); ++i) {
        const ModelNode& node = data.nodes[i];
        // Nodes without a mesh have nothing to draw, and shadow casters get no object of their
        // own.
        if (node.mesh < 0 || data.IsShadowCaster(i)) continue;
        std::vector<MaterialHandle> materials;
        const ModelMesh& mesh = data.meshes[static_cast<std::size_t>(node.mesh)];
        for (std::size_t s = 0; s < mesh.data.SubMeshCount(); ++s) {
            const int index = mesh.subMeshMaterials[s];
            // A negative index means the sub-mesh has no material and reads as an empty name. The
            // handles must be pushed in sub-mesh order, one for each.
            const std::string name = index >= 0 ? data.materials[static_cast<std::size_t>(index)].name : "";
            if (name == t.BodyMaterial) {
                materials.push_back(bodyMaterial_);
            } else if (name == t.GlassMaterial) {
                materials.push_back(glassMaterial_);
            } else {
                materials.push_back(model.MaterialOf(node.mesh, s));
            }
        }
        const ObjectHandle object = render_.CreateObject(model.meshes[static_cast<std::size_t>(node.mesh)], {});
        render_.SetMaterials(object, materials);
        render_.SetShadowMesh(object, model.ShadowMeshOf(i));
        const int self = static_cast<int>(i);
        // The gun is tested before the turret because a gun node may lie below the turret node;
        // the other order would put its meshes in the turret group and they would not follow the
        // gun's own rotation.
        if (gun >= 0 && IsUnder(data, self, gun)) {
            gunParts_.push_back({object, RelativeTo(data, gun, self)});
        } else if (turret >= 0 && IsUnder(data, self, turret)) {
            turretParts_.push_back({object, RelativeTo(data, turret, self)});
        } else if (treadUpper >= 0 && IsUnder(data, self, treadUpper)) {
            // Tread bars lie on the tracks, whose shadow already covers theirs.
            render_.SetShadowFlags(object, false, true);
            // Treads and body hang directly from the car, so they keep the full matrix in the
            // model instead of one relative to a group node.
            treadUpperParts_.push_back({object, node.model});
        } else if (treadLower >= 0 && IsUnder(data, self, treadLower)) {
            render_.SetShadowFlags(object, false, true);
            treadLowerParts_.push_back({object, node.model});
        } else {
            bodyParts_.push_back({object, node.model});
        }
    }
    for (std::size_t i = 0; i < t.VisualHubs.size(); ++i) {
        const int mount = t.VisualHubs[i].Node.empty() ? -1 : data.FindNode(t.VisualHubs[i].Node);
        // Only the mount node's origin is taken, so its rotation and scale do not reach the hub.
        // Entries follow the order of the template's hubs, which Sync relies on when it indexes
        // this list.
        hubPositions_.push_back(mount >= 0 ? data.nodes[static_cast<std::size_t>(mount)].model.TransformPoint(Vec3::Zero())
                                           : t.VisualHubs[i].LocalPosition);
    }
}

void VehicleRenderBinding::BuildFromPrimitives() {
    const CarTemplate& t = car_.Config().Template;
    for (const auto& collider : t.Colliders) {
        // The box primitive has sides of 1, so doubled half extents give the collider's full size.
        const Mat4 local = Mat4::TRS(collider.localPosition, collider.localRotation, collider.halfExtents * 2.0f);
        bodyParts_.push_back({render_.CreateObject(render_.Primitive(PrimitiveType::Box), bodyMaterial_), local});
    }
    if (!t.Colliders.empty()) {
        const auto& main = t.Colliders.front();
        const Vec3 size{main.halfExtents.x * 1.5f, main.halfExtents.y * 1.1f, main.halfExtents.z * 0.9f};
        // The cabin stands on top of the first collider, slightly to the rear. With half extents
        // (1, 0.5, 2) its size is (1.5, 0.55, 1.8), and its centre is offset by 0.5 + 0.275 =
        // 0.775 in y and -0.3 in z.
        const Vec3 at = main.localPosition + Vec3{0.0f, main.halfExtents.y + size.y * 0.5f, -main.halfExtents.z * 0.15f};
        bodyParts_.push_back({render_.CreateObject(render_.Primitive(PrimitiveType::Box), glassMaterial_),
                              Mat4::TRS(at, Quat::Identity(), size)});
    }
    for (const auto& hub : t.VisualHubs) hubPositions_.push_back(hub.LocalPosition);
    if (t.IsTank) {
        turret_ = render_.CreateObject(render_.Primitive(PrimitiveType::Box), bodyMaterial_);
        // The same handle goes into the turret group, which moves and destroys it; turret_ is a
        // second reference and must not be destroyed separately.
        turretParts_.push_back({turret_, Mat4::Scaling({1.0f, 0.35f, 1.3f})});
    }
}

VehicleRenderBinding::~VehicleRenderBinding() {
    for (const Piece& p : bodyParts_) render_.DestroyObject(p.object);
    for (const Piece& p : turretParts_) render_.DestroyObject(p.object);
    for (const Piece& p : gunParts_) render_.DestroyObject(p.object);
    for (const Piece& p : treadUpperParts_) render_.DestroyObject(p.object);
    for (const Piece& p : treadLowerParts_) render_.DestroyObject(p.object);
    for (ObjectHandle h : wheels_) render_.DestroyObject(h);
    for (ObjectHandle h : hubs_) render_.DestroyObject(h);
    for (TrailHandle h : trails_) render_.DestroyTrail(h);
    // Materials go after the objects that use them.
    for (auto& [name, material] : namedMaterials_) render_.DestroyMaterial(material);
    render_.DestroyMaterial(bodyMaterial_);
    render_.DestroyMaterial(glassMaterial_);
}

std::vector<ObjectHandle> VehicleRenderBinding::Objects() const {
    std::vector<ObjectHandle> out;
    // Trails are not objects and are left out.
    for (const auto* list : {&bodyParts_, &turretParts_, &gunParts_, &treadUpperParts_, &treadLowerParts_})
        for (const Piece& p : *list) out.push_back(p.object);
    out.insert(out.end(), wheels_.begin(), wheels_.end());
    out.insert(out.end(), hubs_.begin(), hubs_.end());
    return out;
}

MaterialHandle VehicleRenderBinding::MaterialFor(const std::string& name) {
    if (name == "body" || name.empty()) return bodyMaterial_;
    if (name == "glass") return glassMaterial_;
    // One material is made per name on first use and then shared by the wheels and hubs that ask
    // for it. It stays until the destructor, even when no part uses it any longer.
    for (auto& [known, material] : namedMaterials_) {
        if (known == name) return material;
    }
    Material material;
    material.name = name;
    material.color = NamedColor(name);
    if (name == "carbon") material.smoothness = 0.8f;
    if (name == "steel" || name == "spikes") material.metallic = 0.8f;
    namedMaterials_.emplace_back(name, render_.CreateMaterial(material));
    return namedMaterials_.back().second;
}

Mat4 VehicleRenderBinding::ShowModel(ObjectHandle object, const std::string& mesh, MaterialHandle paint,
                                     PrimitiveType fallback) {
    if (models_ == nullptr || IsPrimitiveName(mesh)) {
        render_.SetMesh(object, render_.Primitive(fallback));
        render_.SetMaterials(object, {paint});
        return Mat4::Identity();
    }
    // A mesh called "rim" is looked up as "models/rim.glb".
    const ModelAsset& model = models_->Get("models/" + mesh + ".glb");
    const ModelData& data = *model.data;
    const int node = FirstMeshNode(data);
    // A model without a mesh node changes nothing, so the object keeps the mesh and materials it
    // had.
    if (node < 0) return Mat4::Identity();
    const int meshIndex = data.nodes[static_cast<std::size_t>(node)].mesh;
    const ModelMesh& m = data.meshes[static_cast<std::size_t>(meshIndex)];
    std::vector<MaterialHandle> materials;
    for (std::size_t s = 0; s < m.data.SubMeshCount(); ++s) {
        const int index = m.subMeshMaterials[s];
        // Only sub-meshes whose material is called "body" take the given paint; the others keep
        // the model's own materials.
        const bool painted = index >= 0 && data.materials[static_cast<std::size_t>(index)].name == "body";
        materials.push_back(painted ? paint : model.MaterialOf(meshIndex, s));
    }
    render_.SetMesh(object, model.meshes[static_cast<std::size_t>(meshIndex)]);
    render_.SetMaterials(object, materials);
    render_.SetShadowMesh(object, model.ShadowMeshOf(static_cast<std::size_t>(node)));
    return data.nodes[static_cast<std::size_t>(node)].model;
}

void VehicleRenderBinding::RefreshLook() {
    const ArcadeVehicleCustomizer& look = car_.Customizer();
    if (Material* body = render_.GetMaterial(bodyMaterial_)) {
        // Alpha is forced to 1 so the paint stays opaque, while the glass below keeps the alpha of
        // its colour.
        body->color = look.BodyColor().WithAlpha(1.0f);
        body->metallic = look.BodyMetallic();
    }
    if (Material* glass = render_.GetMaterial(glassMaterial_)) glass->color = look.GlassColor();
    const auto wheelHubs = look.WheelHubs();
    for (std::size_t i = 0; i < wheels_.size() && i < wheelHubs.size(); ++i) {
        const std::string& mesh = wheelHubs[i].Mesh;
        const MaterialHandle tyre = MaterialFor(wheelHubs[i].Material.empty() ? "tyre" : wheelHubs[i].Material);
        // Wheel models are used only when the car itself was built from a model, so a primitive
        // car keeps primitive wheels. The flag also selects the sizing formula in Sync and has to
        // agree with the mesh set here.
        wheelIsModel_[i] = modelled_ && models_ != nullptr && !mesh.empty() && !IsPrimitiveName(mesh);
        if (wheelIsModel_[i]) {
            wheelModelLocal_[i] = ShowModel(wheels_[i], mesh, tyre, PrimitiveType::Cylinder);
        } else {
            render_.SetMesh(wheels_[i], render_.Primitive(PrimitiveType::Cylinder));
            render_.SetMaterials(wheels_[i], {tyre});
            wheelModelLocal_[i] = Mat4::Identity();
        }
    }
    const auto visualHubs = look.VisualHubs();
    for (std::size_t i = 0; i < hubs_.size(); ++i) {
        // A hub with no mesh is hidden instead of destroyed, so a later look can show it again.
        // The customizer is indexed without a bounds check and must keep at least as many hubs as
        // it had at construction.
        render_.SetVisible(hubs_[i], !visualHubs[i].Mesh.empty());
        if (visualHubs[i].Mesh.empty()) continue;
        const MaterialHandle paint = MaterialFor(visualHubs[i].Material);
        hubIsModel_[i] = modelled_ && models_ != nullptr && !IsPrimitiveName(visualHubs[i].Mesh);
        // Passing "box" steers ShowModel into its primitive branch, which returns identity.
        hubModelLocal_[i] = ShowModel(hubs_[i], hubIsModel_[i] ? visualHubs[i].Mesh : "box", paint, PrimitiveType::Box);
    }
    // Recording the revision stops Sync from repeating this work each frame.
    lookRevision_ = look.Revision();
}

void VehicleRenderBinding::RebuildTrails() {
    for (TrailHandle h : trails_) render_.DestroyTrail(h);
    trails_.clear();
    const ArcadeVehicleView& view = car_.View();
    if (view.UseSkidmarks()) {
        TrailSettings settings;
        settings.width = car_.Config().Skidmark.Width;
        settings.lifetime = car_.Config().Skidmark.Lifetime;
        settings.faceCamera = false;
        settings.startColor = {0.05f, 0.05f, 0.05f, 0.8f};
        settings.endColor = {0.05f, 0.05f, 0.05f, 0.0f};
        // New trails start silent; Sync places each one and then decides per wheel whether it
        // draws.
        settings.emitting = false;
        for (std::size_t i = 0; i < view.WheelViews().size(); ++i) trails_.push_back(render_.CreateTrail(settings));
    }
    // -1 stands for no trails. Sync computes its wanted value by the same rule, and the two must
    // match or the trails would be rebuilt every frame.
    trailGeneration_ = view.UseSkidmarks() ? view.TrailGeneration() : -1;
}

void VehicleRenderBinding::Sync() {
    const TransformData& pose = car_.Car().Pose();
    const Mat4 carMatrix = Mat4::TRS(pose.Position, pose.Rotation, Vec3::One());
    // The look comes first because the wheel and hub transforms below use the flags and model
    // matrices it sets.
    if (car_.Customizer().Revision() != lookRevision_) RefreshLook();
    for (const Piece& p : bodyParts_) render_.SetTransform(p.object, carMatrix * p.local);
    const auto views = car_.View().WheelViews();
    const auto wheels = car_.Car().AllWheels();
    for (std::size_t i = 0; i < wheels_.size() && i < views.size(); ++i) {
        // A wheel view with no matching physics wheel is drawn with a radius of 0.33.
        const float radius = i < wheels.size() ? wheels[i].Radius() : 0.33f;
        Mat4 local;
        if (!wheelIsModel_[i]) {
            // The cylinder primitive is 1 across and 2 long on its y axis: lay it along x.
            const Vec3 size{radius * 2.0f, 0.12f, radius * 2.0f};
            // A quarter turn about z brings the cylinder's y axis onto x. It is applied before the
            // wheel's own rotation, so steering and spin act on a wheel already lying on its axle.
            // A length of 2 scaled by 0.12 makes it 0.24 wide.
            const Quat lay = Quat::AngleAxis(90.0f, Vec3::Forward());
            local = Mat4::TRS(views[i].LocalPosition, views[i].LocalRotation * lay, size);
        } else {
            // Wheel models are modelled WheelModelRadius across: scale = radius x 2 / that.
            const float scale = radius * 2.0f / VehicleConstants::WheelModelRadius;
            // The node's matrix applies first, then scale, rotation and position. A radius of 0.4
            // gives a scale of 0.8 / 0.5 = 1.6.
            local = Mat4::TRS(views[i].LocalPosition, views[i].LocalRotation, {scale, scale, scale}) *
                    wheelModelLocal_[i];
        }
        render_.SetTransform(wheels_[i], carMatrix * local);
    }
    const auto visualHubs = car_.Customizer().VisualHubs();
    for (std::size_t i = 0; i < hubs_.size(); ++i) {
        // The position found at build time wins; the customizer's own is used only for hubs beyond
        // that list.
        const Vec3 at = i < hubPositions_.size() ? hubPositions_[i] : visualHubs[i].LocalPosition;
        // A part model is 1 wide: the hub's x scale sizes it evenly.
        const Vec3 scale = hubIsModel_[i] ? Vec3{visualHubs[i].LocalScale.x, visualHubs[i].LocalScale.x, visualHubs[i].LocalScale.x}
                                 : visualHubs[i].LocalScale;
        render_.SetTransform(hubs_[i], carMatrix * Mat4::TRS(at, Quat::Identity(), scale) * hubModelLocal_[i]);
    }
    // The cast yields null for any other view, which skips the turret, gun and treads.
    if (const auto* tank = dynamic_cast<const TankVehicleView*>(&car_.View())) {
        const TankTemplate& t = car_.Config().Template.Tank;
        const Mat4 turret = carMatrix * Mat4::TRS(t.TurretLocalPosition, tank->TurretLocalRotation(), Vec3::One());
        // Building on the turret matrix makes the gun follow the turret's rotation before adding
        // its own.
        const Mat4 gun = turret * Mat4::TRS(t.GunLocalPosition, tank->GunLocalRotation(), Vec3::One());
        for (const Piece& p : turretParts_) render_.SetTransform(p.object, turret * p.local);
        for (const Piece& p : gunParts_) render_.SetTransform(p.object, gun * p.local);
        // Driving forward the upper run moves forward over the hull and the lower run back
        // along the ground; wrapping by a pitch keeps the bars within the track.
        const float units = -tank->TrackOffset();
        // Subtracting the floor keeps the fraction in 0..1 for negative values too. An offset of
        // 0.25 gives units of -0.25, a fraction of 0.75 and, at a pitch of 0.2, a shift of 0.15;
        // an offset of 1.25 gives the same.
        const float shift = (units - std::floor(units)) * t.TreadPitch;
        for (const Piece& p : treadUpperParts_)
            render_.SetTransform(p.object, carMatrix * Mat4::Translation({0, 0, shift}) * p.local);
        for (const Piece& p : treadLowerParts_)
            render_.SetTransform(p.object, carMatrix * Mat4::Translation({0, 0, -shift}) * p.local);
    }
    const ArcadeVehicleView& view = car_.View();
    const int wanted = view.UseSkidmarks() ? view.TrailGeneration() : -1;
    // Rebuilding comes before the loop so that fresh trails are placed in the same frame.
    if (wanted != trailGeneration_) RebuildTrails();
    for (std::size_t i = 0; i < trails_.size() && i < views.size(); ++i) {
        if (Trail* trail = render_.GetTrail(trails_[i])) {
            // Trail points are stored in world space, so the wheel's local point goes through the
            // car's pose.
            trail->SetPosition(pose.TransformPoint(views[i].TrailLocalPosition));
            trail->SetEmitting(views[i].TrailEmitting);
        }
    }
}

}  // namespace vehicle
