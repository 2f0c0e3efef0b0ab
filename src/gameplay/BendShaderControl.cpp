/*
 * Pushes the manager's current bend into this node's material floats. Enabling writes at once,
 * update then follows the manager but skips a pair equal to the last one written, and the timer
 * set in start clears the flag within a second of bending going off, since update returns early
 * then and would leave it set.
 */
#include "gameplay/BendShaderControl.h"

#include "gameplay/BendShaderControlManager.h"
#include "platform/anim/AnimatorFloats.h"
#include "platform/core/GameObject.h"

namespace bw {
namespace {

bool managerBends() {
    BendShaderControlManager* m = BendShaderControlManager::s_instance();
    return m && m->isBend;
}

}  // namespace

void BendShaderControl::onEnable() {
    // While the manager is not bending, reGetComponent returns before storing a pair, so this
    // sentinel makes update write on the first frame that bends, even for a bend of 0, 0.
    _BendX = _BendY = kUnwritten;
    reGetComponent();
}

void BendShaderControl::start() {
    invokeRepeating([this] { onInvokeSecond(); }, 1.0f, 1.0f);
}

void BendShaderControl::reGetComponent() {
    AnimatorFloats& floats = AnimatorFloats::on(*gameObject());
    BendShaderControlManager* m = BendShaderControlManager::s_instance();
    if (!m || !m->isBend) {
        floats.set("_IsBend", 0);
        return;
    }
    floats.set("_IsBend", 1);
    floats.set("_BendX", m->curValueX);
    floats.set("_BendY", m->curValueY);
    _BendX = m->curValueX;
    _BendY = m->curValueY;
}

void BendShaderControl::update(float) {
    BendShaderControlManager* m = BendShaderControlManager::s_instance();
    if (!m || !m->isBend) return;
    if (m->curValueX == _BendX && m->curValueY == _BendY) return;
    AnimatorFloats& floats = AnimatorFloats::on(*gameObject());
    floats.set("_IsBend", 1);
    floats.set("_BendX", m->curValueX);
    floats.set("_BendY", m->curValueY);
    _BendX = m->curValueX;
    _BendY = m->curValueY;
}

void BendShaderControl::onInvokeSecond() {
    if (!managerBends()) AnimatorFloats::on(*gameObject()).set("_IsBend", 0);
}

}  // namespace bw
