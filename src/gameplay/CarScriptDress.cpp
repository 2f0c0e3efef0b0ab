// CarScript: dressing the car in the player's paint, sticker, wheels and
// licence plate, and trimming it for the low graphics setting.
#include <exception>
#include <stdexcept>
#include <string>

#include "config/PaintEntity.h"
#include "gameplay/CarScript.h"
#include "gameplay/CarScriptLinks.h"
#include "gameplay/GameLayer.h"
#include "gameplay/RunView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "profile/GameData.h"

namespace bw {
namespace {

// Dressing starts in dress(), which takes the camera point and sensitivity, looks up the stored
// record of the car and hands its paint, sticker and wheel ids to the apply functions. The plate
// and the health bar follow, and the low graphics trim runs last, because it hides parts that were
// just painted and switches to a body that needs its own coat. Parts are found by path below the
// car, and a part that is not there is skipped, so a car model may lack some of them.
constexpr const char* kBody = "carParent/BC_Car/body";
constexpr const char* kBodyLow = "carParent/BC_Car/body_Low";
// Painted along with the body in either graphics setting.
constexpr const char* kPaintedParts[] = {"carParent/BC_Car/carDamage/carDamage1",
                                         "carParent/BC_Car/carDamage/carDamage2", "carParent/BC_Car/carShadowReflect"};

// The main texture of a part: its own mesh, or, for a group, every mesh under it.
void setMainTexture(GameObject* node, const std::string& resPath) {
    if (!node) return;
    // The walk stops at the first mesh on a branch: a node with its own renderer takes the
    // texture, and the nodes below it keep theirs.
    if (MeshRenderer* r = node->getComponent<MeshRenderer>()) {
        r->texture = resPath;
        return;
    }
    for (int i = 0; i < node->childCount(); ++i) setMainTexture(node->child(i), resPath);
}

// Graphics setting 1 is the low one; other values keep the full car.
bool lowGraphics() { return GameData::getSetData<int>(SetData::graphic) == 1; }

void setText(GameObject* node, const std::string& text) {
    if (TextMesh* t = node ? node->getComponent<TextMesh>() : nullptr) t->setText(text);
}

void destroyIfPresent(GameObject* node) {
    if (node) GameObject::destroy(node);
}

}  // namespace

// Works as setMainTexture does, but with a colour: a node with a mesh is painted alone, and a
// group passes the colour down to its children.
void CarScript::paintNode(GameObject* node, Color c) {
    if (!node) return;
    if (auto* r = node->getComponent<MeshRenderer>()) {
        r->color = c;
        return;
    }
    for (int i = 0; i < node->childCount(); ++i) paintNode(node->child(i), c);
}

// The colour is looked up before a node is touched, so an unknown paint id returns false and
// leaves the car as it was. True means the paint is known, not that each part was found.
bool CarScript::applyPaint(GameObject* car, int paintId, bool low) {
    Color c;
    if (!car || !PaintEntity::getInstance().colorOf(paintId, c)) return false;
    paintNode(car->find(low ? kBodyLow : kBody), c);
    for (const char* part : kPaintedParts) paintNode(car->find(part), c);
    return true;
}

void CarScript::applySticker(GameObject* car, int stickerId) {
    if (!car) return;
    setMainTexture(car->find("carParent/BC_Car/tiehua"), "Textures/sticker/tiehua" + std::to_string(stickerId));
}

void CarScript::applyWheel(GameObject* car, int wheelId) {
    GameObject* wheels = car ? car->find("carParent/BC_Car/wheel") : nullptr;
    if (!wheels) return;
    // Each child is textured separately, so a wheel may be a single mesh or a group of meshes.
    for (int i = 0; i < wheels->childCount(); ++i)
        setMainTexture(wheels->child(i), "Textures/Wheel/Wheel_" + std::to_string(wheelId));
}

// The rear and front plates are separate text nodes and get the same text.
void CarScript::setLicensePlate() {
    GameObject* plates = gameObject()->find("carParent/BC_Car/Car_license_B");
    if (!plates) return;
    std::string plate = GameData::getLicensePlate();
    setText(plates->find("chepaihao_hou"), plate);
    setText(plates->find("chepaihao_qian"), plate);
}

void CarScript::dress() {
    GameObject* car = gameObject();
    if (GameLayer* g = run()) mainCameraPoint = g->mainCameraPoint;
    sensitivity = GameData::getSetData<float>(SetData::sensitivity);
    Log::info("CarScript.Start sensitivity = " + std::to_string(sensitivity));

    // Without a record the car keeps the look it came with, and the plate, health bar and trim
    // still go ahead.
    if (const LocalCarData* record = GameData::getLocalCarData(carId)) {
        // The body gets the paint in either setting; low graphics repaints body_Low below.
        if (!applyPaint(car, record->paint, false))
            Log::error("CarScript.Start: no paint " + std::to_string(record->paint));
        applySticker(car, record->sticker);
        applyWheel(car, record->wheel);
    } else {
        Log::error("CarScript.Start: no record of car " + std::to_string(carId));
    }
    setLicensePlate();
    seam<RunView>().setBloodProgress(fullBlood, curBlood);
    if (lowGraphics()) trimForLowGraphics();
}

void CarScript::trimForLowGraphics() {
    // A failure here is logged and goes no further, so a car that cannot be trimmed still enters
    // the run.
    try {
        GameObject* body = trans_car.get();
        if (!body) throw std::runtime_error("the car has no body");
        for (const char* part : {"carReflect", "carDamage", "body"})
            if (GameObject* o = body->find(part)) o->setActive(false);
        if (GameObject* low = body->find("body_Low")) {
            low->setActive(true);
            // applyPaint was called for the full body only, so body_Low gets its colour here, from
            // the same record.
            const LocalCarData* record = GameData::getLocalCarData(carId);
            Color c;
            if (record && PaintEntity::getInstance().colorOf(record->paint, c)) paintNode(low, c);
        }
        for (const char* side : {"tuowei/tuoweiL", "tuowei/tuoweiR"}) {
            GameObject* trail = body->find(side);
            if (!trail) continue;
            // At most the first two children of each trail go; the count check covers a trail with
            // fewer.
            for (int i = 0; i < 2 && i < trail->childCount(); ++i) destroyIfPresent(trail->child(i));
        }
        for (const char* fx : {"Fever/EF_huichen3", "Fever/tuoweiL", "Fever/tuoweiR", "Fever/Car_fire",
                               "Fever/Car_fire2", "Fever/Car_fire3", "Fever/Car_fire4"})
            destroyIfPresent(body->find(fx));
    } catch (const std::exception& e) {
        Log::error(std::string("CarScript.Start异常：") + e.what());
    }
}

}  // namespace bw
