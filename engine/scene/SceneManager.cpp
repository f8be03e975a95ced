/*
 * Builds, wakes, updates, searches and frees scene objects and calls their components' hooks. New
 * objects begin detached, stored in objects_ but not live, so nothing wakes while a clone,
 * template or scene file is still being assembled. Place then links the tree, and MakeLive sets
 * off Awake and OnEnable through RefreshActive; Start follows at the beginning of a later update
 * pass. Destroy marks and queues, and FlushDestroyed runs the final hooks and frees. iterating_
 * keeps flush and load out of a running pass, which walks updateList_ by index.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>
#include <utility>

#include <spdlog/spdlog.h>

#include "engine/scene/SceneReader.h"

namespace engine::scene {

namespace {

// An exception ends here, so the code after the call still runs and other components get their
// hooks. awoken_ and started_ are set before the call, so a failed Awake or Start is not tried
// again.
template <typename Call>
void CallHook(Component& component, const char* hook, Call&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        spdlog::error("{} of {} on '{}' failed: {}", hook, component.TypeName(), component.GetGameObject().Path(),
                      e.what());
    } catch (...) {
        spdlog::error("{} of {} on '{}' failed with an unknown exception", hook, component.TypeName(),
                      component.GetGameObject().Path());
    }
}

// Lists a parent before its children; DestroyNow depends on that order when it frees from the
// back.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children()) CollectSubtree(child->GetGameObject(), out);
}

template <typename Visit>
GameObject* FindDepthFirst(GameObject& object, bool includeInactive, const Visit& matches) {
    if (!includeInactive && !object.ActiveInHierarchy()) return nullptr;
    if (!object.IsDestroyRequested() && matches(object)) return &object;
    for (Transform* child : object.GetTransform().Children()) {
        if (GameObject* found = FindDepthFirst(child->GetGameObject(), includeInactive, matches)) return found;
    }
    return nullptr;
}

}  // namespace

SceneManager::SceneManager(AssetPaths assets, const ComponentRegistry& registry)
    : assets_(std::move(assets)), registry_(registry) {}

// Done here, while updateList_ and the queues still exist, because hooks and Free use them.
// DestroyNow unlinks its root, which is what shortens roots_.
SceneManager::~SceneManager() {
    shuttingDown_ = true;
    while (!roots_.empty()) DestroyNow(*roots_.back());
    // Detached leftovers of a failed read.
    while (!objects_.empty()) DestroyNow(*objects_.back());
}

// The object is owned by objects_ but is neither a root nor live, so it stays asleep until
// MakeLive. Link is not used, since with a null parent it would add a root.
GameObject& SceneManager::CreateDetached(std::string name, GameObject* detachedParent) {
    auto object = std::make_unique<GameObject>(GameObject::Key{}, *this, std::move(name), nextSerial_++);
    GameObject& created = *object;
    created.storageIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (detachedParent) {
        created.transform_.parent_ = &detachedParent->transform_;
        detachedParent->transform_.children_.push_back(&created.transform_);
        created.transform_.MarkChanged();
    }
    return created;
}

GameObject& SceneManager::CreateObject(std::string name, GameObject* parent) {
    // Only a parent already inside DestroyNow is refused. One that is merely queued still takes
    // the child, which then goes with it, since DestroyNow collects the subtree afresh.
    if (parent && parent->dying_) {
        spdlog::warn("Object '{}' made at the root: its parent '{}' is being destroyed", name, parent->Path());
        parent = nullptr;
    }
    GameObject& created = CreateDetached(std::move(name), nullptr);
    Place(created, parent);
    MakeLive(created);
    return created;
}

void SceneManager::Link(GameObject& child, GameObject* parent) {
    if (parent) {
        child.transform_.parent_ = &parent->transform_;
        parent->transform_.children_.push_back(&child.transform_);
        child.transform_.MarkChanged();
    } else {
        roots_.push_back(&child);
    }
}

void SceneManager::Unlink(GameObject& child) {
    if (Transform* parent = child.transform_.parent_) {
        std::erase(parent->children_, &child.transform_);
        child.transform_.parent_ = nullptr;
        child.transform_.MarkChanged();
    } else {
        std::erase(roots_, &child);
    }
}

void SceneManager::Place(GameObject& root, GameObject* parent) { Link(root, parent); }

// The whole subtree is marked live before the first hook runs, so a hook that calls SetActive on a
// descendant finds it ready to be refreshed.
void SceneManager::MakeLive(GameObject& root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* o : subtree) o->live_ = true;
    RefreshActive(root);
}

void SceneManager::SetParent(GameObject& child, GameObject* parent, bool worldPositionStays) {
    if (child.transform_.Parent() == (parent ? &parent->transform_ : nullptr)) return;
    if (parent && parent->transform_.IsChildOf(child.transform_)) {
        spdlog::error("Object '{}' not moved under '{}': that would make a cycle", child.Path(), parent->Path());
        return;
    }
    if (child.destroyRequested_ || (parent && parent->destroyRequested_)) {
        spdlog::warn("Object '{}' not moved: an object being destroyed cannot change parents", child.Path());
        return;
    }
    // World values are read before the links change, since afterwards the same calls would answer
    // for the new parent.
    const Vec3 position = child.transform_.Position();
    const Quat rotation = child.transform_.Rotation();
    const Vec3 scale = child.transform_.LossyScale();
    Unlink(child);
    Link(child, parent);
    if (worldPositionStays) {
        child.transform_.SetPosition(position);
        child.transform_.SetRotation(rotation);
        // Local scale is world scale divided by the parent's, axis by axis: 6 under a parent of 2
        // becomes 3. Where the parent's axis is 0 no quotient exists, so the world value is stored
        // as it is.
        const Vec3 parentScale = parent ? parent->transform_.LossyScale() : Vec3::One();
        auto divide = [](float v, float by) { return by == 0.0f ? v : v / by; };
        child.transform_.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    if (child.live_) RefreshActive(child);
}

void SceneManager::SetActive(GameObject& object, bool active) {
    if (object.activeSelf_ == active) return;
    object.activeSelf_ = active;
    if (object.live_) RefreshActive(object);
}

// Works out the state an object should have and calls hooks just on a change. It reads the
// parent's activeInHierarchy_, so parents are refreshed before children. When a parent is switched
// off, a child with activeSelf_ true becomes inactive too, and it returns with the parent.
void SceneManager::RefreshActive(GameObject& object) {
    const GameObject* parent = object.Parent();
    const bool active = object.live_ && !object.dying_ && object.activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (active != object.activeInHierarchy_) {
        object.activeInHierarchy_ = active;
        // Index loops: hooks may add components or children.
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            if (active) ActivateComponent(c);
            else DeactivateComponent(c);
        }
    }
    for (std::size_t i = 0; i < object.transform_.children_.size(); ++i) {
        RefreshActive(object.transform_.children_[i]->GetGameObject());
    }
}

// updateIndex_ is the component's slot in updateList_, used later to blank it without a search. On
// a detached object nothing wakes here; MakeLive does that once the tree is complete.
void SceneManager::OnComponentAttached(Component& component) {
    component.updateIndex_ = updateList_.size();
    updateList_.push_back(&component);
    if (component.gameObject_->activeInHierarchy_) ActivateComponent(component);
}

void SceneManager::SetComponentEnabled(Component& component, bool enabled) {
    component.enabled_ = enabled;
    if (!component.gameObject_->activeInHierarchy_) return;
    if (enabled) ActivateComponent(component);
    else DeactivateComponent(component);
}

void SceneManager::ActivateComponent(Component& c) {
    if (!c.gameObject_->activeInHierarchy_ || c.destroyRequested_) return;
    if (!c.awoken_) {
        // Set before the call, so an activation started from within Awake does not run it twice. A
        // disabled component also gets its Awake, but no OnEnable.
        c.awoken_ = true;
        CallHook(c, "Awake", [&] { c.Awake(); });
    }
    // Awake may have disabled it or its object.
    if (c.enabled_ && !c.enableHookCalled_ && c.gameObject_->activeInHierarchy_) {
        c.enableHookCalled_ = true;
        // Switching a component off and on before its first pass queues it twice; RunPendingStarts
        // drops the second entry by started_.
        if (!c.started_) pendingStart_.push_back(c.Handle());
        CallHook(c, "OnEnable", [&] { c.OnEnable(); });
    }
}

// enableHookCalled_ pairs the hooks: OnDisable runs at most once per OnEnable, and not for a
// component that had none. Clearing it first stops a nested call from repeating the hook.
void SceneManager::DeactivateComponent(Component& c) {
    if (!c.enableHookCalled_) return;
    c.enableHookCalled_ = false;
    CallHook(c, "OnDisable", [&] { c.OnDisable(); });
}

GameObject* SceneManager::Instantiate(std::string_view templateName, GameObject* parent) {
    return InstantiateTemplate(templateName, parent, nullptr, nullptr);
}

GameObject* SceneManager::Instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                                      GameObject* parent) {
    return InstantiateTemplate(templateName, parent, &position, &rotation);
}

GameObject* SceneManager::InstantiateTemplate(std::string_view templateName, GameObject* parent, const Vec3* position,
                                              const Quat* rotation) {
    std::string error;
    const nlohmann::json* json = TemplateJson(templateName, error);
    if (!json) {
        spdlog::error("Instantiate of template '{}' failed: {}", templateName, error);
        return nullptr;
    }
    SceneReader reader(*this, assets_.TemplatePath(templateName).string(), 1);
    return FinishInstantiate(reader.ReadObject(*json, nullptr, "template"), parent, position, rotation);
}

// A clone carries local values. Under a given parent they are kept, so local (1, 0, 0) becomes an
// offset from that parent. Without one, world position and rotation are put back, while the scale
// stays the original's local scale.
GameObject* SceneManager::Instantiate(const GameObject& original, GameObject* parent) {
    if (parent) return FinishInstantiate(CloneDetached(original, nullptr), parent, nullptr, nullptr);
    const Vec3 position = original.transform_.Position();
    const Quat rotation = original.transform_.Rotation();
    return FinishInstantiate(CloneDetached(original, nullptr), nullptr, &position, &rotation);
}

GameObject* SceneManager::Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                                      GameObject* parent) {
    return FinishInstantiate(CloneDetached(original, nullptr), parent, &position, &rotation);
}

// Linking comes first because the world pose is converted against the parent, and waking comes
// last so that Awake sees the final pose.
GameObject* SceneManager::FinishInstantiate(GameObject* root, GameObject* parent, const Vec3* position,
                                            const Quat* rotation) {
    if (!root) return nullptr;
    if (parent && parent->dying_) parent = nullptr;
    Place(*root, parent);
    if (position) root->transform_.SetPosition(*position);
    if (rotation) root->transform_.SetRotation(*rotation);
    MakeLive(*root);
    return root;
}

// activeSelf_ is copied directly, not through SetActive, since the copy is not yet live. The copy
// is linked to its target only after cloning ends, so even a target inside the original does not
// add to the children_ list walked below.
GameObject* SceneManager::CloneDetached(const GameObject& original, GameObject* detachedParent) {
    GameObject& copy = CreateDetached(original.name_, detachedParent);
    copy.tag_ = original.tag_;
    copy.layer_ = original.layer_;
    copy.activeSelf_ = original.activeSelf_;
    copy.transform_.localPosition_ = original.transform_.localPosition_;
    copy.transform_.localRotation_ = original.transform_.localRotation_;
    copy.transform_.localScale_ = original.transform_.localScale_;
    copy.transform_.MarkChanged();
    for (const auto& component : original.components_) {
        if (component->destroyRequested_) continue;
        std::unique_ptr<Component> cloned = component->Clone();
        if (!cloned) {
            spdlog::warn("Instantiate of '{}': component {} cannot be copied; left out", original.Path(),
                         component->TypeName());
            continue;
        }
        copy.Attach(std::move(cloned));
    }
    for (const Transform* child : original.transform_.children_) {
        if (!child->gameObject_.destroyRequested_) CloneDetached(child->gameObject_, &copy);
    }
    return &copy;
}

// Elements of templateCache_ keep their address when others are inserted, so the pointer survives
// the reading of nested templates; ClearTemplateCache ends it. A failed read is not stored, and
// the next call tries the file again.
const nlohmann::json* SceneManager::TemplateJson(std::string_view name, std::string& error) {
    if (!AssetPaths::IsSafeName(name)) {
        error = fmt::format("'{}' is not a valid template name", name);
        return nullptr;
    }
    const std::string key(name);
    if (const auto it = templateCache_.find(key); it != templateCache_.end()) return &it->second;
    std::optional<nlohmann::json> parsed = SceneReader::ReadFile(assets_.TemplatePath(name), error);
    if (!parsed) return nullptr;
    return &templateCache_.emplace(key, std::move(*parsed)).first->second;
}

void SceneManager::Destroy(GameObject& object) {
    if (object.destroyRequested_) return;
    // The whole tree stops updating now; it is removed at the end of the frame.
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        o->destroyRequested_ = true;
        for (const auto& c : o->components_) c->destroyRequested_ = true;
    }
    destroyQueue_.push_back(object.Handle());
}

void SceneManager::Destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.push_back(component.Handle());
}

// Only the root carries the flag, since ApplyPendingLoad looks at roots alone. A flagged root
// later moved under another object follows that object's root instead.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    object.transform_.Root().gameObject_.dontDestroyOnLoad_ = true;
}

void SceneManager::FlushDestroyed() {
    if (iterating_ > 0) {
        spdlog::warn("Destroyed objects are removed after the update pass, not from inside it");
        return;
    }
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Swapping lets hooks queue more destroys while the batch is walked; the outer loop
        // repeats until both queues are empty. Both vectors keep their capacity for later frames.
        componentDestroyBatch_.swap(componentDestroyQueue_);
        for (const auto& handle : componentDestroyBatch_) {
            if (Component* c = handle.Get()) DestroyComponentNow(*c);
        }
        componentDestroyBatch_.clear();
        destroyBatch_.swap(destroyQueue_);
        for (const ObjectHandle& handle : destroyBatch_) {
            if (GameObject* o = handle.Get()) DestroyNow(*o);
        }
        destroyBatch_.clear();
    }
    if (updateListHasHoles_) {
        std::erase(updateList_, nullptr);
        // After [A, null, B] shrinks to [A, B], B's updateIndex_ must go from 2 to 1, or Free
        // would blank the wrong slot.
        for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateIndex_ = i;
        updateListHasHoles_ = false;
    }
}

// Goes over the whole subtree in rounds: mark, OnDisable, OnDestroy, free. Its objects therefore
// still exist while these hooks run. dying_ keeps RefreshActive from waking them, and with
// destroyRequested_ it stops CreateObject, FinishInstantiate and SetParent from adding children,
// so the doomed list stays complete.
void SceneManager::DestroyNow(GameObject& root) {
    std::vector<GameObject*> doomed;
    CollectSubtree(root, doomed);
    for (GameObject* o : doomed) {
        o->dying_ = true;
        o->destroyRequested_ = true;
    }
    for (GameObject* o : doomed) {
        if (!o->activeInHierarchy_) continue;
        o->activeInHierarchy_ = false;
        for (std::size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(*o->components_[i]);
    }
    for (GameObject* o : doomed) {
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroyRequested_ = true;
            if (c.awoken_) CallHook(c, "OnDestroy", [&] { c.OnDestroy(); });
        }
    }
    Unlink(root);
    // Children first, so no freed object is still listed under a living parent.
    for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) Free(**it);
}

// Update slots are set to null, not erased, so other components' indices hold. Storage is closed
// by a swap with the last object: with five objects, freeing slot 1 moves slot 4 there and sets
// its storageIndex_ to 1. pop_back then deletes the object, and the reference is dead.
void SceneManager::Free(GameObject& object) {
    for (const auto& c : object.components_) {
        updateList_[c->updateIndex_] = nullptr;
        updateListHasHoles_ = true;
    }
    object.transform_.children_.clear();
    object.transform_.parent_ = nullptr;
    const std::size_t index = object.storageIndex_;
    if (index + 1 != objects_.size()) {
        std::swap(objects_[index], objects_.back());
        objects_[index]->storageIndex_ = index;
    }
    objects_.pop_back();
}

void SceneManager::DestroyComponentNow(Component& component) {
    DeactivateComponent(component);
    if (component.awoken_) CallHook(component, "OnDestroy", [&] { component.OnDestroy(); });
    updateList_[component.updateIndex_] = nullptr;
    updateListHasHoles_ = true;
    auto& list = component.gameObject_->components_;
    std::erase_if(list, [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
}

GameObject* SceneManager::Find(std::string_view nameOrPath, bool includeInactive) const {
    // For "Level/Spawns/A" the root name is "Level" and its transform is asked for "Spawns/A";
    // roots sharing the name are tried in turn. A name with a slash is always taken as a path.
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view rootName = nameOrPath.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name_ != rootName || root->destroyRequested_) continue;
            Transform* found = root->transform_.Find(nameOrPath.substr(slash + 1));
            if (found && !found->gameObject_.destroyRequested_ &&
                (includeInactive || found->gameObject_.activeInHierarchy_))
                return &found->gameObject_;
        }
        return nullptr;
    }
    for (GameObject* root : roots_) {
        if (GameObject* found = FindDepthFirst(*root, includeInactive,
                                               [nameOrPath](const GameObject& o) { return o.Name() == nameOrPath; }))
            return found;
    }
    return nullptr;
}

GameObject* SceneManager::FindWithTag(std::string_view tag) const {
    for (GameObject* root : roots_) {
        if (GameObject* found = FindDepthFirst(*root, false, [tag](const GameObject& o) { return o.CompareTag(tag); }))
            return found;
    }
    return nullptr;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (GameObject* root : roots_) {
        FindDepthFirst(*root, false, [&](GameObject& o) {
            if (o.CompareTag(tag)) found.push_back(&o);
            return false;
        });
    }
    return found;
}

void SceneManager::LoadScene(std::string name) {
    if (pendingScene_) spdlog::info("Scene load '{}' replaces the pending load '{}'", name, *pendingScene_);
    pendingScene_ = std::move(name);
}

bool SceneManager::ApplyPendingLoad() {
    if (!pendingScene_) return false;
    if (iterating_ > 0) {
        spdlog::warn("Scene '{}' loads at the next frame boundary, not from inside an update pass", *pendingScene_);
        return false;
    }
    // Cleared before any hook or event handler runs, so a LoadScene call made during this load is
    // kept for the next boundary.
    const std::string name = std::move(*pendingScene_);
    pendingScene_.reset();

    std::string error;
    std::optional<nlohmann::json> file;
    if (!AssetPaths::IsSafeName(name)) {
        error = fmt::format("'{}' is not a valid scene name", name);
    } else {
        file = SceneReader::ReadFile(assets_.ScenePath(name), error);
    }
    const nlohmann::json* objects = nullptr;
    if (file) {
        const auto it = file->find("objects");
        if (it != file->end() && it->is_array()) objects = &*it;
        else error = assets_.ScenePath(name).string() + ": needs an \"objects\" list";
    }
    if (!objects) {
        spdlog::error("Scene '{}' not loaded: {}", name, error);
        SceneLoadFailed(name, error);
        return false;
    }

    FlushDestroyed();
    std::vector<GameObject*> leaving;
    for (GameObject* root : roots_) {
        if (!root->dontDestroyOnLoad_) leaving.push_back(root);
    }
    for (GameObject* root : leaving) DestroyNow(*root);
    FlushDestroyed();

    activeScene_ = name;
    SceneReader reader(*this, assets_.ScenePath(name).string());
    std::vector<GameObject*> made;
    for (std::size_t i = 0; i < objects->size(); ++i) {
        if (GameObject* o = reader.ReadObject((*objects)[i], nullptr, "objects[" + std::to_string(i) + "]"))
            made.push_back(o);
    }
    // All roots are linked before any wakes, so a hook can reach later ones; these are not live
    // yet, so Find needs includeInactive to return them.
    for (GameObject* o : made) Place(*o, nullptr);
    // Wake in hierarchy order; a hook may destroy a later root, so go by handle.
    std::vector<ObjectHandle> handles;
    for (GameObject* o : made) handles.push_back(o->Handle());
    for (const ObjectHandle& h : handles) {
        if (GameObject* o = h.Get()) MakeLive(*o);
    }
    SceneLoaded(name);
    return true;
}

// Takes only the entries present at the start: with three queued and a fourth added by a Start,
// three are handled and erased and the fourth waits for the next pass. An entry skipped because
// its component is disabled is not lost, since ActivateComponent queues it again on the next
// enable.
void SceneManager::RunPendingStarts() {
    const std::size_t count = pendingStart_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = pendingStart_[i].Get();
        if (!c || c->started_ || !c->enableHookCalled_ || c->destroyRequested_) continue;
        c->started_ = true;
        CallHook(*c, "Start", [c] { c->Start(); });
    }
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(count));
}

// Whichever pass comes first after activation calls Start. The size is read on each turn because
// hooks may attach components; those are met in the same walk but skipped while started_ is false.
// enableHookCalled_ stands for enabled and active at once.
template <typename Hook>
void SceneManager::RunUpdatePass(Hook hook, const char* hookName) {
    ++iterating_;
    RunPendingStarts();
    for (std::size_t i = 0; i < updateList_.size(); ++i) {
        Component* c = updateList_[i];
        if (!c || !c->started_ || !c->enableHookCalled_ || c->destroyRequested_) continue;
        CallHook(*c, hookName, [&] { hook(*c); });
    }
    --iterating_;
}

void SceneManager::FixedUpdate() {
    RunUpdatePass([](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
}

void SceneManager::Update() {
    RunUpdatePass([](Component& c) { c.Update(); }, "Update");
}

void SceneManager::LateUpdate() {
    RunUpdatePass([](Component& c) { c.LateUpdate(); }, "LateUpdate");
}

}  // namespace engine::scene
