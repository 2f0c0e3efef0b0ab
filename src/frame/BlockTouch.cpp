/*
 * Registers the component on awake, then hides its object at start; setIsShow toggles the whole
 * object, and destruction withdraws the registration.
 */
#include "frame/BlockTouch.h"

#include "frame/Instance.h"
#include "platform/core/GameObject.h"

namespace bw {

BlockTouch* BlockTouch::s_instance() { return instanceOf<BlockTouch>(); }

void BlockTouch::awake() { registerInstance(this); }

void BlockTouch::start() { gameObject()->setActive(false); }

void BlockTouch::onDestroy() { unregisterInstance(this); }

void BlockTouch::setIsShow(bool isShow) { gameObject()->setActive(isShow); }

}  // namespace bw
