/*
 * Hands the template's `mat` to the scene's sky once, at start; without a sky it logs an error and
 * changes nothing.
 */
#include "gameplay/changeSkyBox.h"

#include "platform/core/Log.h"
#include "platform/render/SkyBackdrop.h"

namespace bw {

void changeSkyBox::describe(Fields<changeSkyBox>& f) { f.add("mat", &changeSkyBox::mat); }

void changeSkyBox::start() {
    SkyBackdrop* sky = SkyBackdrop::sceneSky();
    if (!sky) {
        Log::error("changeSkyBox.start: the scene has no sky");
        return;
    }
    sky->setMaterial(mat);
}

}  // namespace bw
