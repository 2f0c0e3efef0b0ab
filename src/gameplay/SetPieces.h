// The run's set pieces and visual effect controllers: the airplane of the
// laser section, the colour schemes, the cloud tube's road light and the
// music visualiser on the car. They are built as parts of their own; until
// one is, its calls do nothing and the run goes on without it.
#pragma once
#include <string>

#include "frame/Seam.h"

namespace bw {

class GameObject;

struct SetPieces {
    virtual ~SetPieces() = default;
    // Whether the airplane of the laser section is on screen.
    virtual bool airplanePresent() = 0;
    virtual void addAirPlane() = 0;
    // Switches the colour scheme of every recolourable object.
    virtual void setMaterialColor(int color) = 0;
    // Forgets every recolourable object (the run is over).
    virtual void clearMaterialColors() = 0;
    virtual void showRoadLight(const std::string& roadLight) = 0;
    // Puts the music visualiser on the new run car.
    virtual void attachMusicVisualization(GameObject* car) = 0;

    struct Null;
};

// Asking whether a missing piece is there, or clearing it, is not a gap worth
// a log line; trying to show one is.
struct SetPieces::Null : SetPieces {
    bool airplanePresent() override { return false; }
    void addAirPlane() override { notBuilt("AirPlane"); }
    void setMaterialColor(int) override { notBuilt("MaterialColorManager"); }
    void clearMaterialColors() override {}
    void showRoadLight(const std::string&) override { notBuilt("CloudTubeScript"); }
    void attachMusicVisualization(GameObject*) override { notBuilt("MusicVisualization"); }
};

}  // namespace bw
