/*
 * Implements the transform tree: world poses worked out on demand, conversion between spaces,
 * lookup by path, sibling order and reparenting. Setters turn a world value into a local one and
 * call TouchPose; reads go through UpdateWorld, which brings dirty ancestors up to date first. An
 * object is listed either among its parent's children or among its scene's roots, and SetParent
 * moves it between those lists before it restores the world pose and settles the active state.
 */
#include <algorithm>
#include <iterator>

#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

namespace detail {
void PropagateActivate(GameObject* go);
void PropagateDeactivate(GameObject* go);
}  // namespace detail

namespace {
Matrix4x4 Trs(const Vector3& p, const Quaternion& r, const Vector3& s) {
    // Scaling the columns of the rotation equals multiplying by a scale matrix on the right, so a
    // point is scaled, then rotated, then moved.
    Matrix4x4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vector4(p, 1.0f);
    return m;
}
// A component with a near-zero divisor comes back undivided, which keeps the result finite under a
// flattened parent: 3 / 2 gives 1.5, but 3 / 0 gives 3.
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    auto d = [](float x, float y) { return std::fabs(y) < 1e-12f ? x : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::MarkWorldDirty() {
    worldDirty_ = true;
    worldStamp_ = ++worldCounter_;
    inverseDirty_ = true;
    // The walk can stop at a dirty child: UpdateWorld cleans a parent before its child, so
    // everything below a dirty node is dirty already.
    for (Transform* c : children_)
        if (!c->worldDirty_) c->MarkWorldDirty();
}

void Transform::UpdateWorld() const {
    const Matrix4x4 local = Trs(localPosition_, localRotation_, localScale_);
    if (parent_) {
        if (parent_->worldDirty_) parent_->UpdateWorld();
        world_ = parent_->world_ * local;
        worldPosition_ = Vector3(parent_->world_ * Vector4(localPosition_, 1.0f));
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        // A plain product per component. Skew from a rotated child under an unevenly scaled parent
        // shows only in world_.
        worldScale_ = parent_->worldScale_ * localScale_;
    } else {
        world_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
    inverseDirty_ = true;
}

Matrix4x4 Transform::worldToLocalMatrix() const {
    if (worldDirty_) UpdateWorld();
    // The inverse has its own flag, so it is worked out only when asked for. It must follow
    // UpdateWorld, which marks it stale again.
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(world_);
        inverseDirty_ = false;
    }
    return worldInverse_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    if (worldDirty_) UpdateWorld();
    return Vector3(world_ * Vector4(p, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    if (worldDirty_) UpdateWorld();
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(world_);
        inverseDirty_ = false;
    }
    return Vector3(worldInverse_ * Vector4(p, 1.0f));
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    TouchPose();
}

void Transform::SetRotation(const Quaternion& q) {
    // Solves parent * local = q for local; normalizing keeps rounding from building up over
    // repeated calls.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : glm::normalize(q);
    TouchPose();
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // A point at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion r = EulerToQuaternion(eulerDegrees);
    // A world turn multiplies on the left of the world rotation, a local turn on the right of the
    // local one.
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(localRotation_ * r);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    // "Arm/Hand" looks for a child Arm, then for Hand among its children. The first sibling with a
    // matching name is taken and the search never backs up to try another. An empty path returns
    // this transform.
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->gameObject()->name() == part) {
                next = ch;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as a child of itself, which is how SetParent also refuses an object as its
// own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const auto& roots = gameObject()->scene()->GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

namespace {
template <class T>
void MoveInList(std::vector<T>& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the removal, so the index is the final place: in A B C, moving A to 1 gives B
    // A C.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    ++siblingOrderVersion_;
    if (parent_)
        MoveInList(parent_->children_, this, index);
    else
        MoveInList(gameObject()->scene_->roots_, gameObject(), index);
}

// The huge index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Debug::LogError("SetParent: " + gameObject()->name() + " cannot become a child of its own descendant");
        return;
    }
    // The world pose is read only to keep it: a build's children keep their local values.
    Vector3 wp{}, ws{};
    Quaternion wr{};
    if (worldPositionStays) {
        // Read before parent_ changes, because afterwards these getters would answer for the new
        // parent.
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    // Taken before the detach, to be compared with the state under the new parent.
    bool wasActive = gameObject()->activeInHierarchy();

    GameObject* go = gameObject();
    if (parent_) {
        std::erase(parent_->children_, this);
    } else {
        // A new object is the last root; a scene has hundreds, so look from the back.
        auto& roots = go->scene_->roots_;
        // The base of a reverse iterator points one past its element, so it is stepped once more
        // to erase the element itself.
        if (auto it = std::find(roots.rbegin(), roots.rend(), go); it != roots.rend()) roots.erase(std::next(it).base());
    }
    parent_ = newParent;
    TouchPose();
    go->TouchMovedTree();
    if (newParent) {
        newParent->children_.push_back(this);
        if (newParent->gameObject()->scene() != go->scene()) Engine::MoveToScene(go, newParent->gameObject()->scene());
    } else {
        go->scene_->roots_.push_back(go);
    }
    if (worldPositionStays) {
        // These setters convert through parent_, so they must come after the new link is in place.
        SetPosition(wp);
        SetRotation(wr);
        SetLocalScale(newParent ? SafeDivide(ws, newParent->lossyScale()) : ws);
    }
    // Moving under an inactive parent (or out of one) changes what is active.
    bool nowActive = go->activeInHierarchy();
    if (wasActive != nowActive) {
        if (nowActive)
            detail::PropagateActivate(go);
        else
            detail::PropagateDeactivate(go);
    }
}

void Transform::DetachChildren() {
    // Iterates over a copy, since each SetParent call erases the child from children_.
    auto kids = children_;
    for (Transform* k : kids) k->SetParent(nullptr, true);
}

}  // namespace engine
