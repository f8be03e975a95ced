/*
 * Turns a car's JSON into a checked ArcadeVehicleConfig and gathers a folder of such cars into a
 * catalog. Reader fetches typed values and names the car and field in its errors; the Read
 * functions build the template, wheels and tables with it, and Validate then tests the rules that
 * span several parts. LoadFile adds a check of the named 3D model against the template. Problems
 * found by these checks travel as VehicleConfigError, which LoadDirectory records per file so that
 * one bad car doesn't stop the others.
 */
#include "vehicle/car/VehicleConfigLoader.h"

#include "engine/render/GltfLoader.h"

#include <cmath>
#include <algorithm>
#include <fstream>
#include <set>

#include <spdlog/spdlog.h>

#include "vehicle/tables/ClaimableItemTuningConfig.h"

namespace vehicle {
namespace {

using nlohmann::json;
using engine::Vec3;

// One row takes one bit of a 64-bit unlock mask. ReadTable applies the limit to the JSON and
// Validate applies it again to the finished tables.
constexpr int kMaxTableRows = 64;

// Reads one car's JSON, remembering the car id so every error names car and field.
class Reader {
public:
    // The car id is fixed for the reader's lifetime, so it has to be known before other fields are
    // read.
    explicit Reader(std::string car) : car_(std::move(car)) {}

    // Because this doesn't return, callers can go on as if the test had passed, and a function
    // such as Curve may end with it instead of a return.
    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw VehicleConfigError(car_, field, message);
    }

    // Here path is a prefix that already ends in a dot, so "FrontWheels." and "Radius" name the
    // field FrontWheels.Radius. The fallback serves only a missing key: a value of the wrong type,
    // null included, is an error, which keeps a typing mistake from passing as a default.
    float Float(const json& object, const std::string& key, float fallback, const std::string& path) const {
        if (!object.contains(key)) return fallback;
        const json& v = object.at(key);
        if (!v.is_number()) Fail(path + key, "must be a number");
        const float f = v.get<float>();
        // A number such as 1e39 is valid JSON and fits a double, but is beyond the range of float,
        // so the test comes after the conversion.
        if (!std::isfinite(f)) Fail(path + key, "must be finite");
        return f;
    }
    // A JSON number read as float; one beyond the float range would turn curves into inf or NaN.
    float FiniteFloat(const json& n, const std::string& field) const {
        const float f = n.get<float>();
        if (!std::isfinite(f)) Fail(field, "must be a finite float");
        return f;
    }
    bool Bool(const json& object, const std::string& key, bool fallback, const std::string& path) const {
        if (!object.contains(key)) return fallback;
        if (!object.at(key).is_boolean()) Fail(path + key, "must be true or false");
        return object.at(key).get<bool>();
    }
    int Int(const json& object, const std::string& key, int fallback, const std::string& path) const {
        if (!object.contains(key)) return fallback;
        // Numbers written with a fraction are refused, even 3.0, since the JSON library stores
        // them as floating point.
        if (!object.at(key).is_number_integer()) Fail(path + key, "must be an integer");
        return object.at(key).get<int>();
    }
    std::string String(const json& object, const std::string& key, const std::string& fallback,
                       const std::string& path) const {
        if (!object.contains(key)) return fallback;
        if (!object.at(key).is_string()) Fail(path + key, "must be a string");
        return object.at(key).get<std::string>();
    }
    // This overload takes the complete field name, while the one with a key builds that name from
    // a prefix. List entries use this one because their name ends in an index and not in a key.
    Vec3 Vector(const json& v, const std::string& field) const {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            Fail(field, "must be [x, y, z]");
        const Vec3 out{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        if (!std::isfinite(out.x) || !std::isfinite(out.y) || !std::isfinite(out.z)) Fail(field, "must be finite");
        return out;
    }
    Vec3 Vector(const json& object, const std::string& key, Vec3 fallback, const std::string& path) const {
        return object.contains(key) ? Vector(object.at(key), path + key) : fallback;
    }
    engine::Color ColorValue(const json& v, const std::string& field) const {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(field, "must be [r, g, b] or [r, g, b, a]");
        for (const auto& c : v) {
            if (!c.is_number()) Fail(field, "channels must be numbers");
        }
        // The channels aren't limited to 0 to 1 here; ToHex does that when it writes them. With
        // three numbers the colour is opaque.
        return {FiniteFloat(v[0], field), FiniteFloat(v[1], field), FiniteFloat(v[2], field),
                v.size() == 4 ? FiniteFloat(v[3], field) : 1.0f};
    }

    // Builds a curve from a list of keys and names a faulty one by its index, for example Keys[2].
    // Keys are passed on in the order written. A key of two numbers keeps the Keyframe's default
    // tangents, four add the tangents, and six add the weights as well.
    util::AnimationCurve Keys(const json& keys, const std::string& field) const {
        if (!keys.is_array() || keys.empty()) Fail(field, "must be a non-empty list of keys");
        std::vector<util::Keyframe> frames;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const json& k = keys[i];
            const std::string f = field + "[" + std::to_string(i) + "]";
            if (!k.is_array() || (k.size() != 2 && k.size() != 4 && k.size() != 6)) Fail(f, "a key is [t, v], [t, v, in, out] or [t, v, in, out, inWeight, outWeight]");
            for (const auto& n : k) {
                if (!n.is_number()) Fail(f, "key entries must be numbers");
            }
            // Tangents may be infinite: that marks a stepped key.
            util::Keyframe frame{FiniteFloat(k[0], f), FiniteFloat(k[1], f)};
            if (k.size() >= 4) {
                frame.inTangent = k[2].get<float>();
                frame.outTangent = k[3].get<float>();
            }
            if (k.size() == 6) {
                frame.inWeight = FiniteFloat(k[4], f);
                frame.outWeight = FiniteFloat(k[5], f);
                // Weights count only in a weighted mode, so the mode is switched on just for keys
                // that bring their own.
                frame.weightedMode = util::WeightedMode::Both;
            }
            frames.push_back(frame);
        }
        return util::AnimationCurve(std::move(frames));
    }

    // A number (constant), {"Linear": [a, b]}, {"EaseInOut": [a, b]}, {"Keys": [...]} (an
    // authored curve, normalised) or {"Value": v, "Curve": [...]} (already normalised).
    util::ValueCurve Curve(const json& object, const std::string& key, const util::ValueCurve& fallback,
                           const std::string& path) const {
        // The forms are tried in a fixed order, and the first name found wins: an object with both
        // "Linear" and "Keys" is read as Linear and its keys are ignored.
        if (!object.contains(key)) return fallback;
        const json& v = object.at(key);
        const std::string field = path + key;
        if (v.is_number()) return util::ValueCurve::Constant(FiniteFloat(v, field));
        if (!v.is_object()) Fail(field, "must be a number or a curve object");
        // Called only after contains has confirmed the name, because at throws the JSON library's
        // own exception for a missing key, without the car or field.
        auto pair = [&](const char* name) {
            const json& p = v.at(name);
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                Fail(field + "." + name, "must be [start, end]");
            return std::pair{FiniteFloat(p[0], field + "." + name), FiniteFloat(p[1], field + "." + name)};
        };
        if (v.contains("Linear")) {
            const auto [a, b] = pair("Linear");
            return util::ValueCurve::Linear(a, b);
        }
        if (v.contains("EaseInOut")) {
            const auto [a, b] = pair("EaseInOut");
            return util::ValueCurve::EaseInOut(a, b);
        }
        if (v.contains("Keys")) {
            const util::AnimationCurve curve = Keys(v.at("Keys"), field + ".Keys");
            // Zero counts as neither sign, so a curve from 0 to 3 passes quietly, while one from
            // -2 to 5 logs a warning. The car still loads, because folding to magnitudes gives a
            // usable curve, though perhaps not the one intended.
            bool negative = false;
            bool positive = false;
            for (const auto& k : curve.Keys()) {
                negative |= k.value < 0.0f;
                positive |= k.value > 0.0f;
            }
            if (negative && positive)
                spdlog::warn("Car {}: {} mixes signs; its values fold to their magnitude", car_, field);
            return util::ValueCurve::FromCurve(curve);
        }
        // These keys go in as written and aren't normalised again; Value is handed over beside
        // them and is 1 when left out.
        if (v.contains("Curve"))
            return util::ValueCurve(Float(v, "Value", 1.0f, field + "."), Keys(v.at("Curve"), field + ".Curve"));
        Fail(field, "needs Linear, EaseInOut, Keys or Curve");
    }

    const std::string& Car() const { return car_; }

private:
    std::string car_;
};

// Lets callers read an optional section without testing for it: a missing one yields an empty
// object, so each field in it takes its fallback. The result is a reference, either to the static
// object or into the argument, so the argument has to outlive its use.
const json& Section(const json& object, const std::string& key) {
    static const json kEmpty = json::object();
    return object.contains(key) ? object.at(key) : kEmpty;
}

// Reads one collider; field is a prefix ending in a dot, such as "Template.Colliders[0].". A
// missing Type means a box. Only a box reads HalfExtents, while Radius and Height are read for
// every shape, so a box that carries them is not refused.
engine::physics::ColliderDesc ReadCollider(const Reader& r, const json& c, const std::string& field) {
    using engine::physics::ShapeType;
    engine::physics::ColliderDesc desc;
    const std::string type = r.String(c, "Type", "Box", field);
    if (type == "Box") {
        desc.type = ShapeType::Box;
        desc.halfExtents = r.Vector(c, "HalfExtents", desc.halfExtents, field);
    } else if (type == "Sphere") {
        desc.type = ShapeType::Sphere;
    } else if (type == "Capsule") {
        desc.type = ShapeType::Capsule;
    } else if (type == "Cylinder") {
        desc.type = ShapeType::Cylinder;
    } else {
        r.Fail(field + "Type", "must be Box, Sphere, Capsule or Cylinder");
    }
    desc.radius = r.Float(c, "Radius", desc.radius, field);
    desc.height = r.Float(c, "Height", desc.height, field);
    desc.localPosition = r.Vector(c, "Position", Vec3::Zero(), field);
    const Vec3 euler = r.Vector(c, "Rotation", Vec3::Zero(), field);
    desc.localRotation = engine::Quat::Euler(euler);
    // The fallback is a literal 0.3, not the material's own default as with radius and height
    // above, so changing that default doesn't alter cars that leave Friction out.
    desc.material.friction = r.Float(c, "Friction", 0.3f, field);
    return desc;
}

// Builds the physical and visible layout of the car. Values that were left out mostly keep the
// defaults of CarTemplate, but at least one collider is compulsory. Checks that need the whole
// car, such as wheels against views, wait for Validate.
CarTemplate ReadTemplate(const Reader& r, const json& t) {
    CarTemplate out;
    const std::string path = "Template.";
    if (!t.contains("Colliders") || !t.at("Colliders").is_array() || t.at("Colliders").empty())
        r.Fail(path + "Colliders", "needs at least one collider");
    for (std::size_t i = 0; i < t.at("Colliders").size(); ++i)
        out.Colliders.push_back(ReadCollider(r, t.at("Colliders")[i], path + "Colliders[" + std::to_string(i) + "]."));
    // A missing list simply leaves the mounts empty, so a car may have front or rear wheels only.
    // Validate refuses a car with neither.
    auto mounts = [&](const char* key, std::vector<Vec3>& into) {
        if (!t.contains(key)) return;
        if (!t.at(key).is_array()) r.Fail(path + key, "must be a list of [x, y, z]");
        for (std::size_t i = 0; i < t.at(key).size(); ++i)
            into.push_back(r.Vector(t.at(key)[i], path + key + "[" + std::to_string(i) + "]"));
    };
    mounts("FrontWheels", out.FrontWheels);
    mounts("RearWheels", out.RearWheels);
    // The mounts have to be read first, because their total is the fallback: two front and two
    // rear wheels give four views.
    out.WheelViewCount = r.Int(t, "WheelViews", static_cast<int>(out.FrontWheels.size() + out.RearWheels.size()), path);
    // Must come before the hubs are sized below, where a negative count cast to an unsigned size
    // would ask for an enormous list.
    if (out.WheelViewCount < 0) r.Fail(path + "WheelViews", "must be 0 or above");
    if (t.contains("WheelHubs")) {
        for (std::size_t i = 0; i < t.at("WheelHubs").size(); ++i) {
            const json& h = t.at("WheelHubs")[i];
            const std::string f = path + "WheelHubs[" + std::to_string(i) + "].";
            out.WheelHubs.push_back({r.String(h, "Type", "wheel", f), r.Bool(h, "IsConstant", false, f),
                                     r.Float(h, "ConstantRadius", 0.33f, f)});
            // The hub forces this radius onto its wheel, whose spin divides by it.
            if (out.WheelHubs.back().IsConstant && !(out.WheelHubs.back().ConstantRadius > 0.0f))
                r.Fail(f + "ConstantRadius", "must be above 0");
        }
    } else {
        // Without a list, each wheel view gets a default hub. An explicit list may have a
        // different length, and Validate then insists on at least one hub per wheel.
        out.WheelHubs.resize(static_cast<std::size_t>(out.WheelViewCount));
    }
    if (t.contains("VisualHubs")) {
        for (std::size_t i = 0; i < t.at("VisualHubs").size(); ++i) {
            const json& h = t.at("VisualHubs")[i];
            const std::string f = path + "VisualHubs[" + std::to_string(i) + "].";
            out.VisualHubs.push_back({r.String(h, "Type", "", f), r.String(h, "Mesh", "", f),
                                      r.String(h, "Material", "", f), r.Vector(h, "Position", Vec3::Zero(), f),
                                      r.Vector(h, "Scale", Vec3::One(), f), r.String(h, "Node", "", f)});
        }
    }
    out.Layer = r.Int(t, "Layer", out.Layer, path);
    out.BodyMaterial = r.String(t, "BodyMaterial", out.BodyMaterial, path);
    out.GlassMaterial = r.String(t, "GlassMaterial", out.GlassMaterial, path);
    out.SkidmarkOffset = r.Vector(t, "SkidmarkOffset", out.SkidmarkOffset, path);
    out.EmittingTolerance = r.Float(t, "EmittingTolerance", out.EmittingTolerance, path);
    out.IsTank = r.Bool(t, "IsTank", false, path);
    // This section is read whether or not IsTank is set. A tank without it runs on the defaults of
    // TankTemplate, and a car that isn't a tank still has the section's values checked.
    if (t.contains("Tank")) {
        const json& k = t.at("Tank");
        const std::string f = path + "Tank.";
        TankTemplate& tank = out.Tank;
        tank.RotationSpeed = r.Float(k, "RotationSpeed", tank.RotationSpeed, f);
        tank.RotationSmoothTime = r.Float(k, "RotationSmoothTime", tank.RotationSmoothTime, f);
        tank.MinVerticalRotation = r.Float(k, "MinVerticalRotation", tank.MinVerticalRotation, f);
        tank.MaxVerticalRotation = r.Float(k, "MaxVerticalRotation", tank.MaxVerticalRotation, f);
        // The gun's pitch is clamped between the two.
        if (tank.MinVerticalRotation > tank.MaxVerticalRotation)
            r.Fail(f + "MinVerticalRotation", "must not exceed MaxVerticalRotation");
        tank.TruckOffsetMultiplier = r.Float(k, "TruckOffsetMultiplier", tank.TruckOffsetMultiplier, f);
        tank.WheelsHeightOffset = r.Float(k, "WheelsHeightOffset", tank.WheelsHeightOffset, f);
        tank.TurretLocalPosition = r.Vector(k, "TurretPosition", tank.TurretLocalPosition, f);
        tank.GunLocalPosition = r.Vector(k, "GunPosition", tank.GunLocalPosition, f);
        tank.TurretNode = r.String(k, "TurretNode", tank.TurretNode, f);
        tank.GunNode = r.String(k, "GunNode", tank.GunNode, f);
        tank.TreadUpperNode = r.String(k, "TreadUpperNode", tank.TreadUpperNode, f);
        tank.TreadLowerNode = r.String(k, "TreadLowerNode", tank.TreadLowerNode, f);
        tank.TreadPitch = r.Float(k, "TreadPitch", tank.TreadPitch, f);
        if (!(tank.TreadPitch > 0.0f)) r.Fail(f + "TreadPitch", "must be above 0");
    }
    // The model is optional. Only the shape of the entry is checked here; whether the file exists
    // and has these nodes is settled by ValidateModel, which knows the assets folder.
    if (t.contains("Model")) {
        const json& m = t.at("Model");
        const std::string f = path + "Model.";
        if (!m.is_object()) r.Fail(path + "Model", "must be an object with Path, BodyNode and WheelNodes");
        out.Model.Path = r.String(m, "Path", "", f);
        out.Model.BodyNode = r.String(m, "BodyNode", out.Model.BodyNode, f);
        if (m.contains("WheelNodes")) {
            if (!m.at("WheelNodes").is_array()) r.Fail(f + "WheelNodes", "must be a list of node names");
            for (std::size_t i = 0; i < m.at("WheelNodes").size(); ++i) {
                const json& n = m.at("WheelNodes")[i];
                if (!n.is_string()) r.Fail(f + "WheelNodes[" + std::to_string(i) + "]", "must be a string");
                out.Model.WheelNodes.push_back(n.get<std::string>());
            }
        }
    }
    return out;
}

// Speeds are taken as they come, since their limits are tested in Validate together with the row
// number.
AccelerationConfig ReadAcceleration(const Reader& r, const json& a, const std::string& path) {
    AccelerationConfig out;
    out.MinSpeed = r.Float(a, "MinSpeed", out.MinSpeed, path);
    out.MaxSpeed = r.Float(a, "MaxSpeed", out.MaxSpeed, path);
    out.Acceleration = r.Curve(a, "Acceleration", out.Acceleration, path);
    return out;
}

BrakeConfig ReadBrake(const Reader& r, const json& b, const std::string& path) {
    BrakeConfig out;
    out.BrakingAcceleration = r.Curve(b, "BrakingAcceleration", out.BrakingAcceleration, path);
    out.HandbrakeDrag = r.Curve(b, "HandbrakeDrag", out.HandbrakeDrag, path);
    return out;
}

// The steering argument is only the fallback for IsSteering: front wheels pass true and rear
// wheels false, and the JSON can override either, for instance to make the rear axle steer.
RaycastWheelConfig ReadWheelConfig(const Reader& r, const json& w, bool steering, const std::string& path) {
    RaycastWheelConfig out;
    out.IsSteering = r.Bool(w, "IsSteering", steering, path);
    out.ForcePoint = r.Float(w, "ForcePoint", out.ForcePoint, path);
    out.Radius = r.Float(w, "Radius", out.Radius, path);
    out.BrakeFactor = r.Float(w, "BrakeFactor", out.BrakeFactor, path);
    out.LateralFriction = r.Curve(w, "LateralFriction", out.LateralFriction, path);
    out.SpringRestLength = r.Float(w, "SpringRestLength", out.SpringRestLength, path);
    out.SpringDamper = r.Float(w, "SpringDamper", out.SpringDamper, path);
    out.SpringMultiplier = r.Float(w, "SpringMultiplier", out.SpringMultiplier, path);
    out.SlopeAngle = r.Float(w, "SlopeAngle", out.SlopeAngle, path);
    // The wheel's rpm is its forward speed divided by this radius, so zero can't be allowed.
    if (!(out.Radius > 0.0f)) r.Fail(path + "Radius", "must be above 0");
    if (!(out.SpringRestLength > 0.0f)) r.Fail(path + "SpringRestLength", "must be above 0");
    return out;
}

// Packs layer numbers into a bit mask: [0, 3] gives 1 + 8 = 9, and a repeated layer changes
// nothing. A missing list and an empty one both return 0.
std::uint32_t ReadLayerMask(const Reader& r, const json& root) {
    if (!root.contains("WheelRayLayers")) return 0;
    const json& layers = root.at("WheelRayLayers");
    if (!layers.is_array()) r.Fail("WheelRayLayers", "must be a list of layer numbers 0..31");
    std::uint32_t mask = 0;
    for (const auto& l : layers) {
        // The integer test has to come first, as converting a string with get would throw the
        // library's exception in place of an error naming the field.
        if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31)
            r.Fail("WheelRayLayers", "must be a list of layer numbers 0..31");
        // The unsigned 1 matters for layer 31, whose bit is the sign bit of an int.
        mask |= 1u << l.get<int>();
    }
    return mask;
}

// A table section: {"Id": "8 chars", "Rows": [...], "Store": [...] }. Builds the tuning
// table and its store table in one database owned by the config.
template <typename Row, typename MakeRow>
std::shared_ptr<ModificationTable<Row>> ReadTable(const Reader& r, ArcadeVehicleConfig& config, const json& section,
                                                  const std::string& field, MakeRow makeRow) {
    // Here field has no trailing dot, since the section itself may be named in an error; the dot
    // is added for each member.
    if (!section.is_object()) r.Fail(field, "must be a table object");
    const std::string idText = r.String(section, "Id", "", field + ".");
    tables::TableId id;
    if (!tables::TableId::TryParse(idText, id))
        r.Fail(field + ".Id", "\"" + idText + "\" is not a valid 8-character table id");
    if (!section.contains("Rows") || !section.at("Rows").is_array()) r.Fail(field + ".Rows", "must be a list");
    const json& rows = section.at("Rows");
    // Tested before any row is built, so an oversized list fails at once with its real count.
    if (rows.size() > kMaxTableRows) r.Fail(field + ".Rows", "holds " + std::to_string(rows.size()) + " rows; at most 64 fit an unlock mask");
    std::vector<std::shared_ptr<Row>> made;
    // makeRow gets the row's JSON and its own prefix, such as "Tables.Brake.Rows[1].", so errors
    // inside a row point to its index.
    for (std::size_t i = 0; i < rows.size(); ++i)
        made.push_back(makeRow(rows[i], field + ".Rows[" + std::to_string(i) + "]."));
    auto table = std::make_shared<ModificationTable<Row>>(id, std::move(made));
    // Each tuning table gets a database of its own, and its store, if there is one, joins it
    // there. The config keeps the database, while the caller holds the same table through a shared
    // pointer.
    auto database = std::make_shared<tables::Database>();
    database->AddTable(table);
    if (section.contains("Store")) {
        const json& store = section.at("Store");
        // Store entries belong to rows by position alone, so a shorter or longer list would leave
        // a row without a price or a price without a row.
        if (!store.is_array() || store.size() != rows.size())
            r.Fail(field + ".Store", "needs one entry per row");
        std::vector<std::shared_ptr<tables::ClaimableItemTuningConfig>> items;
        for (std::size_t i = 0; i < store.size(); ++i) {
            const std::string f = field + ".Store[" + std::to_string(i) + "].";
            // Unless the JSON says otherwise the first row is free and later ones aren't, which
            // leaves a car with one row to use at no cost. The price falls back to 0 and the
            // currency to Soft.
            items.push_back(std::make_shared<tables::ClaimableItemTuningConfig>(tables::ClaimableItemTuningConfig{
                r.Bool(store[i], "IsFree", i == 0, f), r.Float(store[i], "Price", 0.0f, f),
                r.String(store[i], "Currency", "Soft", f)}));
        }
        tables::TableId storeId;
        const std::string storeIdText = r.String(section, "StoreId", "", field + ".");
        // The id is demanded only when a Store is given. It has to differ from the tuning table's
        // id if both are among the tables that Validate compares.
        if (!tables::TableId::TryParse(storeIdText, storeId))
            r.Fail(field + ".StoreId", "\"" + storeIdText + "\" is not a valid 8-character table id");
        database->AddTable(std::make_shared<tables::ClaimableItemTuningTable>(storeId, std::move(items)));
    }
    config.Databases.push_back(std::move(database));
    return table;
}

// Missing names become empty strings and are not refused; the wheel table fills in an empty Type
// itself.
Visual ReadVisual(const Reader& r, const json& v, const std::string& f) {
    return {r.String(v, "Type", "", f), r.String(v, "Mesh", "", f), r.String(v, "Material", "", f)};
}

// Fills the config's tables from the sections present. A missing section leaves its pointer null
// without complaint, and Validate later reports the ones a car can't do without. The callbacks
// differ only in how they make a row; ids, row limits and stores are handled alike in ReadTable.
void ReadTables(const Reader& r, ArcadeVehicleConfig& c, const json& t) {
    auto section = [&](const char* key) -> const json* { return t.contains(key) ? &t.at(key) : nullptr; };
    const std::string p = "Tables.";
    if (auto* s = section("Acceleration"))
        c.Acceleration = ReadTable<AccelerationModificationConfig>(r, c, *s, p + "Acceleration", [&](const json& row, const std::string& f) {
            return std::make_shared<AccelerationModificationConfig>(ReadAcceleration(r, row, f));
        });
    if (auto* s = section("Brake"))
        c.Brake = ReadTable<BrakeModificationConfig>(r, c, *s, p + "Brake", [&](const json& row, const std::string& f) {
            return std::make_shared<BrakeModificationConfig>(ReadBrake(r, row, f));
        });
    // Shared by the front and rear tables. The default isn't compared with the bounds, since the
    // row's constructor pulls it inside: Min 1.2 and Max 2.0 with no Default start at 1.0 and end
    // up as 1.2.
    auto restLength = [&](const json& row, const std::string& f) {
        const float min = r.Float(row, "Min", 0.5f, f);
        const float max = r.Float(row, "Max", 2.0f, f);
        if (min > max) r.Fail(f + "Min", "must not exceed Max");
        return std::tuple{min, max, r.Float(row, "Default", 1.0f, f)};
    };
    if (auto* s = section("FrontRestLength"))
        c.FrontRestLength = ReadTable<FrontRestLengthModificationConfig>(r, c, *s, p + "FrontRestLength", [&](const json& row, const std::string& f) {
            const auto [min, max, d] = restLength(row, f);
            return std::make_shared<FrontRestLengthModificationConfig>(min, max, d);
        });
    if (auto* s = section("RearRestLength"))
        c.RearRestLength = ReadTable<RearRestLengthModificationConfig>(r, c, *s, p + "RearRestLength", [&](const json& row, const std::string& f) {
            const auto [min, max, d] = restLength(row, f);
            return std::make_shared<RearRestLengthModificationConfig>(min, max, d);
        });
    if (auto* s = section("BodyColor"))
        c.BodyColor = ReadTable<BodyColorModificationConfig>(r, c, *s, p + "BodyColor", [&](const json& row, const std::string& f) {
            // A colour row has no sensible fallback, and at would throw an exception without the
            // car's name if the key were missing.
            if (!row.contains("Color")) r.Fail(f + "Color", "is required");
            return std::make_shared<BodyColorModificationConfig>(r.ColorValue(row.at("Color"), f + "Color"));
        });
    if (auto* s = section("GlassColor"))
        c.GlassColor = ReadTable<GlassColorModificationConfig>(r, c, *s, p + "GlassColor", [&](const json& row, const std::string& f) {
            if (!row.contains("Color")) r.Fail(f + "Color", "is required");
            return std::make_shared<GlassColorModificationConfig>(r.ColorValue(row.at("Color"), f + "Color"));
        });
    if (auto* s = section("Wheel"))
        c.Wheel = ReadTable<WheelModificationConfig>(r, c, *s, p + "Wheel", [&](const json& row, const std::string& f) {
            WheelVisual wheel;
            // Assigns just the Visual part of the wheel, leaving the radius to be read separately.
            static_cast<Visual&>(wheel) = ReadVisual(r, row, f);
            if (wheel.Type.empty()) wheel.Type = "wheel";
            wheel.Radius = r.Float(row, "Radius", 0.5f, f);
            // Zero is taken as not set and becomes 0.5, so only negative values reach the error
            // below. A radius of 0.4 stays as it is.
            if (wheel.Radius == 0.0f) wheel.Radius = 0.5f;
            if (wheel.Radius < 0.0f) r.Fail(f + "Radius", "must be above 0");
            return std::make_shared<WheelModificationConfig>(wheel);
        });
    if (auto* s = section("Visuals")) {
        // Unlike the other entries this is a list of tables, each with its own id and rows. Their
        // order is kept, so the index in an error matches the JSON.
        if (!s->is_array()) r.Fail(p + "Visuals", "must be a list of tables");
        for (std::size_t i = 0; i < s->size(); ++i) {
            c.Visuals.push_back(ReadTable<VisualModificationConfig>(r, c, (*s)[i], p + "Visuals[" + std::to_string(i) + "]",
                                                                    [&](const json& row, const std::string& f) {
                                                                        return std::make_shared<VisualModificationConfig>(ReadVisual(r, row, f));
                                                                    }));
        }
    }
}

}  // namespace

// Builds a complete config or throws. The id comes first, then the parts in turn, and Validate
// last, because it compares parts with one another and expects the tables to be in place.
std::shared_ptr<ArcadeVehicleConfig> VehicleConfigLoader::FromJson(const json& root) {
    if (!root.is_object()) throw VehicleConfigError("", "(root)", "must be a JSON object");
    // Read by hand, since Reader needs the id before it can report anything. A missing id, one
    // that isn't a string and an empty one all end in the same error.
    const std::string id = root.contains("Id") && root.at("Id").is_string() ? root.at("Id").get<std::string>() : "";
    const Reader r(id);
    if (id.empty()) r.Fail("Id", "is required");
    auto c = std::make_shared<ArcadeVehicleConfig>();
    c->Id = id;
    // A car without a display name shows its id. The last argument is empty because these fields
    // sit at the top level and need no prefix.
    c->DisplayName = r.String(root, "DisplayName", id, "");
    c->Rarity = r.String(root, "Rarity", "Common", "");
    if (!root.contains("Template")) r.Fail("Template", "is required");
    c->Template = ReadTemplate(r, root.at("Template"));
    c->Mass = r.Float(root, "Mass", c->Mass, "");
    c->Gravity = r.Vector(root, "Gravity", c->Gravity, "");
    c->ForceOffset = r.Vector(root, "ForceOffset", c->ForceOffset, "");
    c->LayerMask = ReadLayerMask(r, root);
    // From here on each section passes the config's current value as the fallback, so a JSON file
    // lists only what differs from the defaults in the structs.
    const json& skid = Section(root, "Skidmark");
    c->Skidmark.Width = r.Float(skid, "Width", c->Skidmark.Width, "Skidmark.");
    c->Skidmark.Lifetime = r.Float(skid, "Lifetime", c->Skidmark.Lifetime, "Skidmark.");

    const json& h = Section(root, "Handling");
    HandlingConfig& handling = c->Handling;
    handling.MaxSteerAngle = r.Curve(h, "MaxSteerAngle", handling.MaxSteerAngle, "Handling.");
    handling.MinAngleSpeed = r.Float(h, "MinAngleSpeed", handling.MinAngleSpeed, "Handling.");
    handling.MaxAngleSpeed = r.Float(h, "MaxAngleSpeed", handling.MaxAngleSpeed, "Handling.");
    handling.SteeringGravity = r.Float(h, "SteeringGravity", handling.SteeringGravity, "Handling.");
    handling.SteeringSensitivity = r.Float(h, "SteeringSensitivity", handling.SteeringSensitivity, "Handling.");
    handling.AirRotationVelocity = r.Float(h, "AirRotationVelocity", handling.AirRotationVelocity, "Handling.");
    handling.SlipRotationVelocity = r.Curve(h, "SlipRotationVelocity", handling.SlipRotationVelocity, "Handling.");

    const json& tr = Section(root, "Traction");
    c->Traction.ForwardSlip = r.Curve(tr, "ForwardSlip", c->Traction.ForwardSlip, "Traction.");
    c->Traction.TractionCoefficient = r.Float(tr, "TractionCoefficient", c->Traction.TractionCoefficient, "Traction.");

    const json& d = Section(root, "Drag");
    c->Drag.LinearDrag = r.Curve(d, "LinearDrag", c->Drag.LinearDrag, "Drag.");
    c->Drag.WheelDrag = r.Curve(d, "WheelDrag", c->Drag.WheelDrag, "Drag.");
    c->Drag.AngularDrag = r.Curve(d, "AngularDrag", c->Drag.AngularDrag, "Drag.");

    const json& e = Section(root, "Engine");
    ArcadeEngineConfig& engine = c->Engine;
    engine.Inertia = r.Float(e, "Inertia", engine.Inertia, "Engine.");
    engine.Gravity = r.Float(e, "Gravity", engine.Gravity, "Engine.");
    engine.MinRpm = r.Float(e, "MinRpm", engine.MinRpm, "Engine.");
    engine.MaxRpm = r.Float(e, "MaxRpm", engine.MaxRpm, "Engine.");
    engine.MaxStableRpm = r.Float(e, "MaxStableRpm", engine.MaxStableRpm, "Engine.");
    engine.JitterInertia = r.Float(e, "JitterInertia", engine.JitterInertia, "Engine.");

    const json& t = Section(root, "Transmission");
    if (t.contains("Gears")) {
        const json& gears = t.at("Gears");
        if (!gears.is_array()) r.Fail("Transmission.Gears", "must be a list of [maxSpeed, name]");
        // The list replaces the default gears and isn't added to them. Leaving "Gears" out keeps
        // the defaults, whereas an empty list clears them and is then refused by Validate.
        c->Transmission.Gears.clear();
        for (std::size_t i = 0; i < gears.size(); ++i) {
            const json& g = gears[i];
            if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_string())
                r.Fail("Transmission.Gears[" + std::to_string(i) + "]", "must be [maxSpeed, name]");
            c->Transmission.Gears.push_back({g[0].get<float>(), g[1].get<std::string>()});
        }
    }
    // Both axles go through the same reader and differ only in the steering fallback and the error
    // prefix.
    c->FrontWheelsConfig = ReadWheelConfig(r, Section(root, "FrontWheels"), true, "FrontWheels.");
    c->RearWheelsConfig = ReadWheelConfig(r, Section(root, "RearWheels"), false, "RearWheels.");
    ReadTables(r, *c, Section(root, "Tables"));
    Validate(*c);
    return c;
}

std::shared_ptr<ArcadeVehicleConfig> VehicleConfigLoader::LoadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    // The car's id isn't known until the JSON is parsed, so the file name without its extension
    // stands in for it.
    if (!in) throw VehicleConfigError(path.stem().string(), path.string(), "cannot be opened");
    json root;
    try {
        root = json::parse(in);
    } catch (const json::exception& error) {
        // Rewraps the parser's exception, because LoadDirectory catches VehicleConfigError and
        // would otherwise stop at the first malformed file.
        throw VehicleConfigError(path.stem().string(), path.string(), std::string("is not valid JSON: ") + error.what());
    }
    auto config = FromJson(root);
    // Cars live in <assets>/vehicles/; their models are named from the assets folder.
    ValidateModel(*config, path.parent_path().parent_path());
    return config;
}

// Confirms that the model file loads and contains the nodes the template names, so a misspelt name
// shows up at loading with its field. The model data is used for these lookups only and dropped at
// the end.
void VehicleConfigLoader::ValidateModel(const ArcadeVehicleConfig& config, const std::filesystem::path& assetsRoot) {
    const CarModelTemplate& model = config.Template.Model;
    // A car without a model has nothing to look up, and its node names go unchecked.
    if (model.Path.empty()) return;
    const std::string field = "Template.Model";
    engine::render::ModelData data;
    std::string error;
    if (!engine::render::GltfLoader::LoadFile(assetsRoot / model.Path, data, error))
        throw VehicleConfigError(config.Id, field + ".Path", error);
    const auto require = [&](const std::string& node, const std::string& nodeField) {
        // A negative index means that no node has the name.
        if (data.FindNode(node) < 0)
            throw VehicleConfigError(config.Id, nodeField,
                                     "model " + model.Path + " has no node named '" + node + "'");
    };
    require(model.BodyNode, field + ".BodyNode");
    const std::size_t wheels = config.Template.FrontWheels.size() + config.Template.RearWheels.size();
    // Pivots may be left out altogether, but a partial list is refused: three names for four
    // wheels would leave one wheel without a pivot.
    if (!model.WheelNodes.empty() && model.WheelNodes.size() != wheels)
        throw VehicleConfigError(config.Id, field + ".WheelNodes",
                                 "names " + std::to_string(model.WheelNodes.size()) + " wheel pivots for " +
                                     std::to_string(wheels) + " wheels");
    for (std::size_t i = 0; i < model.WheelNodes.size(); ++i)
        require(model.WheelNodes[i], field + ".WheelNodes[" + std::to_string(i) + "]");
    for (std::size_t i = 0; i < config.Template.VisualHubs.size(); ++i)
        if (!config.Template.VisualHubs[i].Node.empty())
            require(config.Template.VisualHubs[i].Node, "Template.VisualHubs[" + std::to_string(i) + "].Node");
    // Turret and gun nodes are compulsory for a tank, as their names are looked up even when
    // empty. The two tread nodes are looked up only when named.
    if (config.Template.IsTank) {
        require(config.Template.Tank.TurretNode, "Template.Tank.TurretNode");
        require(config.Template.Tank.GunNode, "Template.Tank.GunNode");
        if (!config.Template.Tank.TreadUpperNode.empty())
            require(config.Template.Tank.TreadUpperNode, "Template.Tank.TreadUpperNode");
        if (!config.Template.Tank.TreadLowerNode.empty())
            require(config.Template.Tank.TreadLowerNode, "Template.Tank.TreadLowerNode");
    }
}

// Averages the collider centres weighted by volume, as if all had the same density; overlapping
// parts count twice. A box of volume 8 at height 0.5 and one of volume 2 at 1.5 give (4 + 3) / 10
// = 0.7. Collider rotation has no effect, since each shape turns about its own centre.
Vec3 VehicleConfigLoader::EstimateCenterOfMass(const CarTemplate& carTemplate) {
    Vec3 sum;
    float total = 0.0f;
    for (const auto& c : carTemplate.Colliders) {
        // Triggers are left out so that a detection volume can't shift the result.
        if (c.isTrigger) continue;
        using engine::physics::ShapeType;
        float volume = 1.0f;
        switch (c.type) {
            // Half extents are half of each side, hence the factor 2 × 2 × 2 = 8.
            case ShapeType::Box: volume = 8.0f * c.halfExtents.x * c.halfExtents.y * c.halfExtents.z; break;
            case ShapeType::Sphere: volume = 4.18879f * c.radius * c.radius * c.radius; break;
            // Capsules are counted as plain cylinders of the given height, which is close enough
            // for an estimate.
            default: volume = engine::kPi * c.radius * c.radius * c.height; break;
        }
        sum += c.localPosition * volume;
        total += volume;
    }
    // With no solid collider, or only ones without volume, the answer is the origin, which avoids
    // a division by zero.
    return total > 0.0f ? sum / total : Vec3::Zero();
}

// Checks a finished config and throws at the first broken rule. The order matters: the tables are
// proved present before their rows are read, and the wheel count is known before views and hubs
// are compared with it.
void VehicleConfigLoader::Validate(const ArcadeVehicleConfig& c) {
    const Reader r(c.Id);
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // as well.
    if (!(c.Mass > 0.0f) || !std::isfinite(c.Mass)) r.Fail("Mass", "must be above 0");
    if (c.Transmission.Gears.empty()) r.Fail("Transmission.Gears", "needs at least one gear");
    // Takes the base table type, so one check serves tables of different row classes. Null is
    // tested first because Length needs a table.
    auto required = [&](const std::shared_ptr<tables::Table>& table, const char* name) {
        if (!table) r.Fail(std::string("Tables.") + name, "is required");
        if (table->Length() == 0) r.Fail(std::string("Tables.") + name + ".Rows", "needs at least one row");
    };
    required(c.Acceleration, "Acceleration");
    required(c.Brake, "Brake");
    required(c.FrontRestLength, "FrontRestLength");
    required(c.RearRestLength, "RearRestLength");
    required(c.BodyColor, "BodyColor");
    required(c.GlassColor, "GlassColor");
    required(c.Wheel, "Wheel");
    for (std::size_t i = 0; i < c.Visuals.size(); ++i) {
        if (!c.Visuals[i] || c.Visuals[i]->Length() == 0)
            r.Fail("Tables.Visuals[" + std::to_string(i) + "].Rows", "needs at least one row");
    }
    // The pointer can be used without a test because the required check above has already refused
    // a null table.
    for (int i = 0; i < c.Acceleration->Length(); ++i) {
        const AccelerationConfig& a = c.Acceleration->Item(i)->Value();
        const std::string f = "Tables.Acceleration.Rows[" + std::to_string(i) + "].";
        if (!(a.MaxSpeed > 0.0f)) r.Fail(f + "MaxSpeed", "must be above 0 (speeds are normalised by it)");
        // Zero is allowed as the lowest speed; a positive one would leave standstill outside the
        // range.
        if (a.MinSpeed > 0.0f) r.Fail(f + "MinSpeed", "must be 0 or below");
    }
    // Ids are compared across all tables of the car, since a row is identified by its table's id
    // and its index, and two tables with one id would make that ambiguous.
    std::set<tables::TableId> ids;
    for (const auto& table : c.AllTables()) {
        if (table->Length() > kMaxTableRows)
            r.Fail("Tables." + table->Id().ToString(), "holds more than 64 rows");
        if (!table->Id().IsValid()) r.Fail("Tables", "a table has the invalid id " + table->Id().ToString());
        if (!ids.insert(table->Id()).second) r.Fail("Tables", "table id " + table->Id().ToString() + " is used twice");
    }
    const std::size_t wheels = c.Template.FrontWheels.size() + c.Template.RearWheels.size();
    if (wheels == 0) r.Fail("Template.FrontWheels", "a car needs at least one wheel");
    if (static_cast<std::size_t>(c.Template.WheelViewCount) < wheels)
        r.Fail("Template.WheelViews", std::to_string(wheels) + " wheels but only " +
                                          std::to_string(c.Template.WheelViewCount) + " wheel views");
    // A longer hub list is accepted; only a wheel without a hub is an error.
    if (c.Template.WheelHubs.size() < wheels)
        r.Fail("Template.WheelHubs", std::to_string(wheels) + " wheels but only " +
                                         std::to_string(c.Template.WheelHubs.size()) + " wheel hubs");
    const Vec3 com = EstimateCenterOfMass(c.Template);
    auto mountCheck = [&](const std::vector<Vec3>& mounts, const char* key) {
        for (std::size_t i = 0; i < mounts.size(); ++i) {
            const float dx = mounts[i].x - com.x;
            const float dz = mounts[i].z - com.z;
            // The limit is a squared distance, so mounts within 1 mm of the centre of mass, seen
            // from above, are refused. With the centre at x = 0, z = 0.2, a mount at (0, 0.5, 0.2)
            // fails whatever its height.
            if (dx * dx + dz * dz < 1e-6f)
                r.Fail(std::string("Template.") + key + "[" + std::to_string(i) + "]",
                       "is level with the centre of mass (no horizontal offset)");
        }
    };
    mountCheck(c.Template.FrontWheels, "FrontWheels");
    mountCheck(c.Template.RearWheels, "RearWheels");
}

// Loads every .json file directly in the folder; subfolders aren't searched. The catalog is
// returned even after errors, holding the cars that passed, with the messages kept beside them.
VehicleCatalog VehicleCatalog::LoadDirectory(const std::filesystem::path& folder) {
    VehicleCatalog catalog;
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // Given an error code, the iterator's constructor reports a missing folder through it and
    // yields no entries, instead of throwing.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (error) {
        catalog.errors_.push_back("Car folder " + folder.string() + " cannot be read: " + error.message());
        spdlog::error("{}", catalog.errors_.back());
    }
    // Directory order is unspecified, and when two files share an id the first one added wins.
    // Sorting makes that choice the same on every machine.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        try {
            catalog.Add(VehicleConfigLoader::LoadFile(file));
        } catch (const VehicleConfigError& e) {
            catalog.errors_.push_back(e.what());
            spdlog::error("{} ({}); the car is left out", e.what(), file.string());
        }
    }
    return catalog;
}

// Keeps the first car with a given id and records an error for a later one. The config must not be
// null, as its id is read straight away.
void VehicleCatalog::Add(std::shared_ptr<const ArcadeVehicleConfig> config) {
    if (cars_.contains(config->Id)) {
        errors_.push_back("Car " + config->Id + ": Id is used by another car");
        spdlog::error("{}; the second is left out", errors_.back());
        return;
    }
    cars_.emplace(config->Id, std::move(config));
}

// An unknown id gives null, which callers have to test for; the returned pointer shares ownership
// with the catalog.
std::shared_ptr<const ArcadeVehicleConfig> VehicleCatalog::Find(const std::string& id) const {
    auto it = cars_.find(id);
    return it == cars_.end() ? nullptr : it->second;
}

std::vector<std::string> VehicleCatalog::Ids() const {
    std::vector<std::string> ids;
    for (const auto& [id, car] : cars_) ids.push_back(id);
    return ids;
}

}  // namespace vehicle
