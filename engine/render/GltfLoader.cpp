/*
 * Turns glTF 2.0 bytes, binary or JSON, into a ModelData of materials, meshes and a flat node
 * list. LoadFile reads the bytes and hands them to LoadMemory, which lets tinygltf parse them with
 * outside files refused, then converts materials, then meshes, then walks the node tree. Materials
 * and meshes keep their glTF positions, so indices stored in submeshes and nodes stay valid, while
 * nodes are renumbered in visiting order. Nothing in the file's indices, offsets or counts is used
 * before it is checked, and the first problem stops the load with a message that starts with the
 * label.
 */
#include "engine/render/GltfLoader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/math/Quat.h"

namespace engine::render {

namespace {

// Image bytes are not decoded: our models carry no textures, and a picture inside a model
// must never be able to fail or slow its load.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    // Reporting success lets tinygltf carry on parsing; the image simply ends up without pixels.
    return true;
}

// Models carry their buffers inside (a .glb chunk or data: URIs); a reference to an outside
// file is refused rather than read from wherever the path points.
bool NoFile(const std::string&, void*) { return false; }
std::string SamePath(const std::string& path, void*) { return path; }
// The message is appended because the string may already hold earlier parser messages; LoadMemory
// passes that text on when parsing fails.
bool RefuseRead(std::vector<unsigned char>*, std::string* error, const std::string& path, void*) {
    if (error != nullptr) *error += "the outside file '" + path + "' is not read: models embed their buffers\n";
    return false;
}
bool RefuseWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) { return false; }

// glTF colour factors are linear; materials hold the colours as shown (sRGB).
float LinearToSrgb(double v) {
    const double c = std::clamp(v, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// Copies accessor data of one parsed model into engine meshes. Methods return false on failure and
// leave the reason in error_, so a caller passes the false on and only the outermost one fetches
// the text.
class Reader {
public:
    Reader(const tinygltf::Model& model, const std::string& label) : model_(model), label_(label) {}

    // Always returns false, so a check can record its message and leave in one statement.
    bool Fail(const std::string& message) {
        error_ = label_ + ": " + message;
        return false;
    }
    const std::string& Error() const { return error_; }

    // Where the `count` elements of an accessor lie, checked against view and buffer.
    bool Locate(int accessorIndex, int wantType, const std::vector<int>& components, const char* what,
                const unsigned char*& data, std::size_t& stride, std::size_t& count, int& componentType) {
        // The checks run from accessor to view to buffer, each index being proved before it is
        // used. On success the data pointer aims into the model's own buffer, so it is valid only
        // while the model is alive and unchanged.
        const std::string name = std::string(what) + " accessor " + std::to_string(accessorIndex);
        if (accessorIndex < 0 || static_cast<std::size_t>(accessorIndex) >= model_.accessors.size())
            return Fail(name + " does not exist");
        const tinygltf::Accessor& a = model_.accessors[static_cast<std::size_t>(accessorIndex)];
        // A sparse accessor keeps part of its values in separate index and value arrays, which the
        // plain strided reads below would miss.
        if (a.sparse.isSparse) return Fail(name + " is sparse, which is not supported");
        if (a.type != wantType) return Fail(name + " has the wrong element type");
        if (std::find(components.begin(), components.end(), a.componentType) == components.end())
            return Fail(name + " has an unsupported component type " + std::to_string(a.componentType));
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= model_.bufferViews.size())
            return Fail(name + " has no valid buffer view");
        const tinygltf::BufferView& view = model_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= model_.buffers.size())
            return Fail(name + ": buffer view " + std::to_string(a.bufferView) + " has no valid buffer");
        const auto& buffer = model_.buffers[static_cast<std::size_t>(view.buffer)].data;
        // Testing the offset first keeps the subtraction from wrapping, and comparing with the
        // remainder avoids a sum that could overflow. With a 100 byte buffer and offset 40, the
        // length may be at most 60.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            return Fail(name + ": buffer view " + std::to_string(a.bufferView) + " of " +
                        std::to_string(view.byteLength) + " bytes from " + std::to_string(view.byteOffset) +
                        " lies outside its buffer of " + std::to_string(buffer.size()) + " bytes");
        const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
        const int componentCount = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
        if (componentSize <= 0 || componentCount <= 0) return Fail(name + " has an unknown layout");
        const std::size_t element = static_cast<std::size_t>(componentSize) * static_cast<std::size_t>(componentCount);
        // A stride of 0 means tightly packed elements, so the step is the element's own size: 12
        // bytes for three floats. A larger stride occurs when attributes are interleaved.
        stride = view.byteStride != 0 ? view.byteStride : element;
        // Besides ruling out overlapping elements, this guarantees a non-zero stride for the
        // division below.
        if (stride < element) return Fail(name + " has a stride smaller than its element");
        count = a.count;
        // An empty accessor is refused here because count - 1 below would wrap. It also means that
        // callers can take an empty vector to mean the attribute was absent.
        if (count == 0) return Fail(name + " is empty");
        if (a.byteOffset > view.byteLength) return Fail(name + " starts past the end of its buffer view");
        // The last element needs no padding after it. With 60 bytes of room, 12 byte elements and
        // a stride of 16, (60 - 12) / 16 = 3 further elements fit, so a count of 4 passes and 5
        // fails.
        const std::size_t room = view.byteLength - a.byteOffset;
        // (count - 1) strides plus one element must fit; checked without overflow.
        if (element > room || (count - 1) > (room - element) / stride)
            return Fail(name + " of " + std::to_string(count) + " elements runs past the end of its buffer view of " +
                        std::to_string(view.byteLength) + " bytes");
        data = buffer.data() + view.byteOffset + a.byteOffset;
        componentType = a.componentType;
        return true;
    }

    // N has to match the component count of the type passed in: Locate checks bounds by the type,
    // while the copy takes N floats.
    template <std::size_t N>
    bool ReadFloats(int accessorIndex, int type, const char* what, std::vector<std::array<float, N>>& out) {
        const unsigned char* data = nullptr;
        std::size_t stride = 0, count = 0;
        int componentType = 0;
        if (!Locate(accessorIndex, type, {TINYGLTF_COMPONENT_TYPE_FLOAT}, what, data, stride, count, componentType))
            return false;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Copied bytewise because the offset and stride come from the file and need not leave
            // the address aligned for a float.
            std::memcpy(out[i].data(), data + i * stride, sizeof(float) * N);
            // One NaN or infinity would spread through normals, bounds and transforms, so it is
            // stopped at the source.
            for (float v : out[i])
                if (!std::isfinite(v)) return Fail(std::string(what) + " accessor " + std::to_string(accessorIndex) +
                                                   " holds a value that is not finite");
        }
        return true;
    }

    // Widens 8, 16 or 32 bit indices to 32 bits. Each is compared with this primitive's own vertex
    // count, before ReadMesh shifts it into the merged mesh.
    bool ReadIndices(int accessorIndex, std::size_t vertexCount, std::vector<std::uint32_t>& out) {
        const unsigned char* data = nullptr;
        std::size_t stride = 0, count = 0;
        int type = 0;
        if (!Locate(accessorIndex, TINYGLTF_TYPE_SCALAR,
                    {TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                     TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT},
                    "index", data, stride, count, type))
            return false;
        out.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const unsigned char* p = data + i * stride;
            std::uint32_t v = 0;
            if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                v = *p;
            } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                std::uint16_t s = 0;
                std::memcpy(&s, p, sizeof s);
                v = s;
            } else {
                std::memcpy(&v, p, sizeof v);
            }
            // Valid indices run from 0 to vertexCount - 1; with 4 vertices, 3 passes and 4 fails.
            if (v >= vertexCount)
                return Fail("index " + std::to_string(v) + " of accessor " + std::to_string(accessorIndex) +
                            " is outside the " + std::to_string(vertexCount) + " vertices");
            out[i] = v;
        }
        return true;
    }

    // Merges all primitives of a glTF mesh into one vertex and index array, with one submesh and
    // one material entry per primitive. Each primitive is first built in a local part and appended
    // only once its geometry has been checked, so its indices can be read relative to its own
    // vertices.
    bool ReadMesh(const tinygltf::Mesh& mesh, ModelMesh& out) {
        out.name = mesh.name;
        MeshData& d = out.data;
        // Settled before the main loop because an early primitive without UVs must already know
        // whether a later one has them; the UV array has to stay as long as the position array.
        bool anyUv = false;
        for (const auto& prim : mesh.primitives)
            if (prim.attributes.count("TEXCOORD_0") != 0) anyUv = true;
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = mesh.primitives[p];
            const std::string where = "mesh '" + mesh.name + "' primitive " + std::to_string(p);
            // tinygltf leaves -1 for an unset mode, which glTF defines as triangles.
            if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1)
                return Fail(where + " is not a triangle list");
            const auto pos = prim.attributes.find("POSITION");
            if (pos == prim.attributes.end()) return Fail(where + " has no POSITION");
            std::vector<std::array<float, 3>> positions, normals;
            std::vector<std::array<float, 2>> uvs;
            if (!ReadFloats<3>(pos->second, TINYGLTF_TYPE_VEC3, "POSITION", positions)) return false;
            if (const auto n = prim.attributes.find("NORMAL"); n != prim.attributes.end()) {
                if (!ReadFloats<3>(n->second, TINYGLTF_TYPE_VEC3, "NORMAL", normals)) return false;
                // Attributes share one index per vertex, so unequal lengths would pair a position
                // with the wrong normal or with none.
                if (normals.size() != positions.size()) return Fail(where + " has a NORMAL count unlike its POSITION count");
            }
            if (const auto t = prim.attributes.find("TEXCOORD_0"); t != prim.attributes.end()) {
                if (!ReadFloats<2>(t->second, TINYGLTF_TYPE_VEC2, "TEXCOORD_0", uvs)) return false;
                if (uvs.size() != positions.size()) return Fail(where + " has a TEXCOORD_0 count unlike its POSITION count");
            }
            MeshData part;
            for (const auto& v : positions) part.positions.push_back({v[0], v[1], v[2]});
            if (prim.indices >= 0) {
                if (!ReadIndices(prim.indices, positions.size(), part.indices)) return false;
            } else {
                // Without an index accessor the vertices are drawn in file order, so the indices
                // are 0, 1, 2 and so on.
                for (std::size_t i = 0; i < positions.size(); ++i) part.indices.push_back(static_cast<std::uint32_t>(i));
            }
            if (part.indices.empty() || part.indices.size() % 3 != 0)
                return Fail(where + " index count is not a positive multiple of 3");
            if (normals.empty()) {
                // Needs the part's positions and indices, which is why normals come after both.
                part.ComputeNormals();
            } else {
                // File normals are rescaled, so the mesh does not depend on the exporter having
                // written unit lengths.
                for (const auto& n : normals) part.normals.push_back(Vec3{n[0], n[1], n[2]}.Normalized());
            }
            if (d.positions.size() + part.positions.size() > std::numeric_limits<std::uint32_t>::max())
                return Fail(where + " makes the mesh too large");
            // The vertex count before appending is what this primitive's indices shift by. If the
            // first primitive has 4 vertices and 6 indices, the second gets base 4 and a submesh
            // starting at index 6, and its index 0 is stored as 4. The size check above keeps base
            // + i within 32 bits.
            const auto base = static_cast<std::uint32_t>(d.positions.size());
            d.subMeshes.push_back({static_cast<std::uint32_t>(d.indices.size()),
                                   static_cast<std::uint32_t>(part.indices.size())});
            for (std::uint32_t i : part.indices) d.indices.push_back(base + i);
            d.positions.insert(d.positions.end(), part.positions.begin(), part.positions.end());
            d.normals.insert(d.normals.end(), part.normals.begin(), part.normals.end());
            if (anyUv) {
                if (uvs.empty()) {
                    // Relies on the positions having been appended already: growing to their count
                    // adds exactly this primitive's vertices. A first primitive of 4 vertices
                    // without UVs yields 4 zero pairs, and a second of 3 with UVs brings the array
                    // to 7.
                    d.uvs.resize(d.positions.size(), Vec2{0, 0});
                } else {
                    for (const auto& t : uvs) d.uvs.push_back({t[0], t[1]});
                }
            }
            const int material = prim.material;
            // Only the upper bound is tested, because a negative index means the primitive names
            // no material; it is stored unchanged. The list runs parallel to subMeshes.
            if (material >= static_cast<int>(model_.materials.size()))
                return Fail(where + " names material " + std::to_string(material) + ", which does not exist");
            out.subMeshMaterials.push_back(material);
        }
        if (mesh.primitives.empty()) return Fail("mesh '" + mesh.name + "' has no primitives");
        return true;
    }

private:
    // Held by reference, so the model must outlive the reader.
    const tinygltf::Model& model_;
    std::string label_;
    std::string error_;
};

// Maps the metallic-roughness description onto the engine's material. Out-of-range factors are
// clamped rather than refused, so a material cannot fail the load.
Material ToMaterial(const tinygltf::Material& m) {
    Material out;
    out.name = m.name;
    const auto& pbr = m.pbrMetallicRoughness;
    // A missing colour component counts as 1, which gives opaque white when the whole factor is
    // absent.
    const auto factor = [&](std::size_t i, double fallback) {
        return i < pbr.baseColorFactor.size() ? pbr.baseColorFactor[i] : fallback;
    };
    // Alpha is coverage and not a light quantity, so it is clamped but skips the sRGB curve.
    out.color = {LinearToSrgb(factor(0, 1)), LinearToSrgb(factor(1, 1)), LinearToSrgb(factor(2, 1)),
                 static_cast<float>(std::clamp(factor(3, 1), 0.0, 1.0))};
    out.metallic = static_cast<float>(std::clamp(pbr.metallicFactor, 0.0, 1.0));
    // Smoothness is the complement of roughness: roughness 0.3 gives 0.7.
    out.smoothness = 1.0f - static_cast<float>(std::clamp(pbr.roughnessFactor, 0.0, 1.0));
    // MASK materials count as opaque here, just like OPAQUE ones.
    out.transparent = m.alphaMode == "BLEND";
    // Emissive surfaces (lamps) show their glow unlit.
    float glow = 0.0f;
    // The largest channel only decides whether there is any emission; its size is not used as a
    // strength.
    for (double e : m.emissiveFactor) glow = std::max(glow, static_cast<float>(e));
    if (glow > 0.0f && m.emissiveFactor.size() >= 3) {
        out.lit = false;
        // Both sides are sRGB by now. Taking the larger value per channel lets the glow brighten
        // the base colour but never darken it, and alpha is left alone.
        out.color.r = std::max(out.color.r, LinearToSrgb(m.emissiveFactor[0]));
        out.color.g = std::max(out.color.g, LinearToSrgb(m.emissiveFactor[1]));
        out.color.b = std::max(out.color.b, LinearToSrgb(m.emissiveFactor[2]));
    }
    return out;
}

// A full matrix takes precedence over separate translation, rotation and scale. Whichever of those
// three is absent keeps its identity value, so a bare node yields the identity transform.
Mat4 LocalMatrix(const tinygltf::Node& n) {
    if (n.matrix.size() == 16) {
        Mat4 m;
        // glTF lists the elements column by column; they are copied in that order without
        // transposing.
        for (std::size_t i = 0; i < 16; ++i) m.m[i] = static_cast<float>(n.matrix[i]);
        return m;
    }
    Vec3 t{0, 0, 0}, s{1, 1, 1};
    Quat r = Quat::Identity();
    if (n.translation.size() == 3)
        t = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
             static_cast<float>(n.translation[2])};
    // glTF orders a quaternion x, y, z, w, and the components are passed on in that order.
    if (n.rotation.size() == 4)
        r = Quat(static_cast<float>(n.rotation[0]), static_cast<float>(n.rotation[1]),
                 static_cast<float>(n.rotation[2]), static_cast<float>(n.rotation[3]));
    if (n.scale.size() == 3)
        s = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2])};
    return Mat4::TRS(t, r, s);
}

}  // namespace

// The path doubles as the label in messages. If the file cannot be opened, out is left as it was,
// whereas any later failure finds it already reset.
bool GltfLoader::LoadFile(const std::filesystem::path& path, ModelData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be opened";
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return LoadMemory(bytes, path.string(), out, error);
}

bool GltfLoader::LoadMemory(const std::vector<std::uint8_t>& bytes, const std::string& label, ModelData& out,
                            std::string& error) {
    // Clears whatever an earlier load left behind. After a failure out may be partly filled, so it
    // is meaningful only when true is returned.
    out = ModelData{};
    out.path = label;
    // The parser takes the length as an unsigned int, so a bigger size would be cut short by the
    // casts below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        error = label + ": file too large";
        return false;
    }
    tinygltf::TinyGLTF gltf;
    // Both hooks must be installed before parsing, since images and buffers are resolved during
    // it.
    gltf.SetImageLoader(&SkipImage, nullptr);
    gltf.SetFsCallbacks({&NoFile, &SamePath, &RefuseRead, &RefuseWrite, nullptr});
    tinygltf::Model model;
    std::string err, warn;
    // The format is recognised by the four leading bytes of a .glb, not by the file name. Shorter
    // input, even empty, goes to the JSON parser, which rejects it.
    const bool binary = bytes.size() >= 4 && std::memcmp(bytes.data(), "glTF", 4) == 0;
    const bool parsed =
        binary ? gltf.LoadBinaryFromMemory(&model, &err, &warn, bytes.data(), static_cast<unsigned int>(bytes.size()), "")
               : gltf.LoadASCIIFromString(&model, &err, &warn, reinterpret_cast<const char*>(bytes.data()),
                                          static_cast<unsigned int>(bytes.size()), "");
    if (!parsed) {
        error = label + ": not a valid glTF 2.0 file" + (err.empty() ? std::string() : ": " + err);
        return false;
    }
    Reader reader(model, label);
    for (const auto& m : model.materials) out.materials.push_back(ToMaterial(m));
    // Sized up front so that each mesh keeps its glTF index, which nodes refer to. Meshes that no
    // node uses are read and checked too.
    out.meshes.resize(model.meshes.size());
    for (std::size_t i = 0; i < model.meshes.size(); ++i) {
        if (!reader.ReadMesh(model.meshes[i], out.meshes[i])) {
            error = reader.Error();
            return false;
        }
    }
    // Nodes parents first, from the scene's roots (or every node no other node holds).
    std::vector<int> roots;
    // Without a named default the first scene is taken. If that scene does not exist, the roots
    // are worked out from the child lists instead.
    const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (static_cast<std::size_t>(sceneIndex) < model.scenes.size()) {
        roots = model.scenes[static_cast<std::size_t>(sceneIndex)].nodes;
    } else {
        std::vector<bool> held(model.nodes.size(), false);
        // Child numbers out of range are merely skipped here; the walk below reports them if it
        // reaches their parent.
        for (const auto& n : model.nodes)
            for (int c : n.children)
                if (c >= 0 && static_cast<std::size_t>(c) < held.size()) held[static_cast<std::size_t>(c)] = true;
        for (std::size_t i = 0; i < held.size(); ++i)
            if (!held[i]) roots.push_back(static_cast<int>(i));
    }
    std::vector<bool> visited(model.nodes.size(), false);
    std::vector<std::pair<int, int>> stack;  // gltf node, parent in out.nodes
    // Pushed in reverse so that the first root is popped first: roots 0 and 3 go on as 3, 0 and
    // come off as 0, 3. A parent of -1 marks a root.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.emplace_back(*it, -1);
    while (!stack.empty()) {
        // Taken by value, because the pop destroys the entry.
        const auto [index, parent] = stack.back();
        stack.pop_back();
        if (index < 0 || static_cast<std::size_t>(index) >= model.nodes.size()) {
            error = label + ": node " + std::to_string(index) + " does not exist";
            return false;
        }
        // Catches both a child shared by two parents and a cycle, which would otherwise keep the
        // walk going forever.
        if (visited[static_cast<std::size_t>(index)]) {
            error = label + ": node " + std::to_string(index) + " is reached twice (the hierarchy is not a tree)";
            return false;
        }
        visited[static_cast<std::size_t>(index)] = true;
        const tinygltf::Node& n = model.nodes[static_cast<std::size_t>(index)];
        // As with materials, a negative number means the node has no mesh and is kept.
        if (n.mesh >= static_cast<int>(out.meshes.size())) {
            error = label + ": node '" + n.name + "' names mesh " + std::to_string(n.mesh) + ", which does not exist";
            return false;
        }
        ModelNode node;
        node.name = n.name;
        node.parent = parent;
        node.local = LocalMatrix(n);
        // The parent was appended before its children were pushed, so its model matrix is final by
        // now. Each node therefore needs just one multiplication, and a parent's index is always
        // smaller than its child's.
        node.model = parent >= 0 ? out.nodes[static_cast<std::size_t>(parent)].model * node.local : node.local;
        node.mesh = n.mesh;
        out.nodes.push_back(std::move(node));
        // The position in out.nodes, not the glTF number, is what the children record as their
        // parent.
        const int self = static_cast<int>(out.nodes.size()) - 1;
        // Reversed for the same reason as the roots, giving a depth-first order. If node 0 has
        // children 1 and 2, and node 1 has child 4, the output order is 0, 1, 4, 2.
        for (auto c = n.children.rbegin(); c != n.children.rend(); ++c) stack.emplace_back(*c, self);
    }
    // A last check of the merged arrays as a whole, after the per-primitive checks; an empty
    // string means the mesh passed.
    for (const ModelMesh& mesh : out.meshes) {
        const std::string invalid = mesh.data.Validate();
        if (!invalid.empty()) {
            error = label + ": mesh '" + mesh.name + "': " + invalid;
            return false;
        }
    }
    return true;
}

}  // namespace engine::render
