/*
 * Resolves each track of a state to a node once, then samples and writes the tracks on every
 * apply. For a cross-fade, captureFadeStart has to run before the first apply, since it stores the
 * values that write blends from. Bindings hold references that are checked at each use, so a node
 * that has gone away is skipped.
 */
#include "platform/anim/AnimatorPose.h"

#include "platform/anim/AnimatorFloats.h"
#include "platform/core/GameObject.h"

namespace bw {

AnimatorPose::AnimatorPose(std::shared_ptr<const AnimatorState> state, GameObject& root, const MissingPath& missing)
    : state_(std::move(state)) {
    bindings_.reserve(state_->tracks().size());
    for (const auto& track : state_->tracks()) {
        GameObject* node = track.path().empty() ? &root : root.find(track.path());
        if (!node) {
            if (missing) missing(track.path());
            continue;
        }
        Binding b;
        // Points into the state's track list, which stays valid because state_ shares ownership of
        // the state.
        b.track = &track;
        b.node = Ref<GameObject>(node);
        // Binding a float track adds the AnimatorFloats component when the node has none, so write
        // need not create it.
        if (track.property() == TrackProperty::Float) b.floats = Ref<AnimatorFloats>(&AnimatorFloats::on(*node));
        bindings_.push_back(std::move(b));
    }
}

void AnimatorPose::captureFadeStart() {
    for (auto& b : bindings_) {
        GameObject* node = b.node.get();
        if (!node) continue;
        Transform& t = node->transform();
        Vec3 v;
        switch (b.track->property()) {
            case TrackProperty::Position: v = t.localPosition(); break;
            case TrackProperty::Scale: v = t.localScale(); break;
            // Rotation is kept as a quaternion apart from the from array, because blending uses
            // slerp rather than a per-component lerp.
            case TrackProperty::Rotation: b.fromRotation = t.localRotation(); break;
            case TrackProperty::Active: v.x = node->activeSelf() ? 1.0f : 0.0f; break;
            case TrackProperty::Float:
                if (auto* f = b.floats.get()) v.x = f->get(b.track->floatName());
                break;
        }
        b.from[0] = v.x;
        b.from[1] = v.y;
        b.from[2] = v.z;
    }
}

void AnimatorPose::apply(float time, float weight) const {
    float value[3];
    for (const auto& b : bindings_) {
        b.track->sample(time, value);
        write(b, value, weight);
    }
}

void AnimatorPose::write(const Binding& b, const float* value, float weight) const {
    GameObject* node = b.node.get();
    if (!node) return;
    bool blend = weight < 1.0f;
    // One-dimensional tracks fill only value[0], so the other two components are set to 0 rather
    // than read from the buffer.
    Vec3 v{value[0], b.track->dims() > 1 ? value[1] : 0.0f, b.track->dims() > 1 ? value[2] : 0.0f};
    // Going from 2 to 4 at weight 0.25 gives 2.5. At weight 1 the captured values are ignored, so
    // plain playback needs no capture.
    if (blend) v = lerp(Vec3{b.from[0], b.from[1], b.from[2]}, v, weight);
    Transform& t = node->transform();
    switch (b.track->property()) {
        case TrackProperty::Position: t.setLocalPosition(v); break;
        case TrackProperty::Scale: t.setLocalScale(v); break;
        case TrackProperty::Rotation:
            // Blending goes the short way between orientations; plain playback keeps whole turns.
            if (blend)
                t.setLocalRotation(Quat::slerp(b.fromRotation, Quat::euler({value[0], value[1], value[2]}), weight));
            else
                t.setLocalEulerAngles(v);
            break;
        case TrackProperty::Active: {
            // A step: the new flag takes over at once, even during a fade.
            bool on = value[0] >= 0.5f;
            // Written only on a change, so a steady flag does not call setActive every frame. The
            // call can run handlers that start another state, which is why the animator holds its
            // own copy of the pose during apply.
            if (node->activeSelf() != on) node->setActive(on);
            break;
        }
        case TrackProperty::Float:
            if (auto* f = b.floats.get()) f->set(b.track->floatName(), v.x);
            break;
    }
}

}  // namespace bw
