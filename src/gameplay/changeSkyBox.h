// Puts the scene's sky in another look when it starts: `mat` names a sky
// material ("Materials/SkyBox/..."), whose keys are the sky's own fields.
//
// Template: {"type": "changeSkyBox", "mat": "Materials/SkyBox/Sky/1_2"}
#pragma once
#include <string>

#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class changeSkyBox : public Component {
public:
    static void describe(Fields<changeSkyBox>& f);

    std::string mat;

    void start() override;
};

}  // namespace bw
