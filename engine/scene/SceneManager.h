#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/events/Event.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/scene/AssetPaths.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine::scene {

// Owns every scene object of a run and drives their components' hooks. One scene is active
// at a time; LoadScene queues a switch that ApplyPendingLoad performs at the next frame
// boundary (the SceneLoad phase, see ConnectSceneToLoop): the old scene's objects are
// destroyed, except those under a DontDestroyOnLoad root, then the new file's objects are
// made and woken in hierarchy order. Destroy is deferred to FlushDestroyed (the Cleanup
// phase). Missing or broken files are logged with their path and change nothing.
// Main thread only.
class SceneManager {
public:
    SceneManager(AssetPaths assets, const ComponentRegistry& registry);
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    // Destroys every object, with OnDisable and OnDestroy.
    ~SceneManager();

    // A new empty live object (a root when `parent` is null).
    GameObject& CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
    // A copy of templates/<name>.json; null (logged) when the file is missing or broken.
    // With a position and rotation they are world values.
    GameObject* Instantiate(std::string_view templateName, GameObject* parent = nullptr);
    GameObject* Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);
    // A copy of a live object and its children; components that cannot be copied (see
    // Component::Clone) are left out with a warning. Without a parent the copy takes the
    // original's world position and rotation.
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                            GameObject* parent = nullptr);

    // At the end of the frame; children go with their parent. Repeated calls are harmless.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Keeps the object's whole tree (from its root) alive across scene loads.
    void DontDestroyOnLoad(GameObject& object);

    // By name, or by path from a root ("Level/Spawns/A"); active objects only unless asked.
    GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Queued; a later request before the boundary replaces an earlier one.
    void LoadScene(std::string name);
    bool HasPendingLoad() const { return pendingScene_.has_value(); }
    const std::string& ActiveSceneName() const { return activeScene_; }
    Event<const std::string&> SceneLoaded;
    // Scene name and the reason, already logged.
    Event<const std::string&, const std::string&> SceneLoadFailed;

    // Frame boundary work, normally connected by ConnectSceneToLoop. Load and flush refuse
    // (logged) to run from inside an update pass.
    // Returns true when a pending scene was loaded.
    bool ApplyPendingLoad();
    void FixedUpdate();
    void Update();
    void LateUpdate();
    void FlushDestroyed();

    const AssetPaths& Assets() const { return assets_; }
    const ComponentRegistry& Registry() const { return registry_; }
    // Forgets read template files, so the next Instantiate reads them again.
    void ClearTemplateCache() { templateCache_.clear(); }

    // Grows whenever a read world pose goes stale (an object or one above it moved, changed
    // parent or scale) or an object changes layer: while it stands still, nothing that was
    // synced from poses and layers needs syncing again.
    std::uint64_t PoseAndLayerChanges() const { return poseAndLayerChanges_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneReader;
    friend class Transform;

    GameObject& CreateDetached(std::string name, GameObject* detachedParent);
    void Link(GameObject& child, GameObject* parent);
    void Unlink(GameObject& child);
    void Place(GameObject& root, GameObject* parent);
    void MakeLive(GameObject& root);
    void SetParent(GameObject& child, GameObject* parent, bool worldPositionStays);
    void SetActive(GameObject& object, bool active);
    void RefreshActive(GameObject& object);
    void OnComponentAttached(Component& component);
    void SetComponentEnabled(Component& component, bool enabled);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DestroyNow(GameObject& root);
    void DestroyComponentNow(Component& component);
    void Free(GameObject& object);
    void RunPendingStarts();
    template <typename Hook>
    void RunUpdatePass(Hook hook, const char* hookName);
    GameObject* CloneDetached(const GameObject& original, GameObject* detachedParent);
    const nlohmann::json* TemplateJson(std::string_view name, std::string& error);
    GameObject* InstantiateTemplate(std::string_view templateName, GameObject* parent, const Vec3* position,
                                    const Quat* rotation);
    GameObject* FinishInstantiate(GameObject* root, GameObject* parent, const Vec3* position, const Quat* rotation);

    AssetPaths assets_;
    const ComponentRegistry& registry_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_;
    bool updateListHasHoles_ = false;
    std::vector<ComponentHandle<Component>> pendingStart_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<ComponentHandle<Component>> componentDestroyQueue_;
    std::vector<ObjectHandle> destroyBatch_;
    std::vector<ComponentHandle<Component>> componentDestroyBatch_;
    std::unordered_map<std::string, nlohmann::json> templateCache_;
    std::optional<std::string> pendingScene_;
    std::string activeScene_;
    std::uint64_t nextSerial_ = 1;
    std::uint64_t poseAndLayerChanges_ = 0;
    int iterating_ = 0;
    bool shuttingDown_ = false;
};

}  // namespace engine::scene
