// The data a spiral road's "LuoXuanStart" trigger carries: which LuoXuanRoad
// element of the song's beat map it starts, so that the spiral contact can
// read the element's start time and its end time ("Other"). The road names
// the element by its Index in the map, or by its Time in milliseconds as the
// map writes it (used when Index is -1).
//
// Template: {"type": "TriggerEventSpiral", "Index": 12} or {"type": "TriggerEventSpiral", "Time": 34500}
#pragma once
#include <memory>

#include "config/SongEntity.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/core/Component.h"

namespace bw {

class TriggerEventSpiral : public Component {
public:
    static void describe(Fields<TriggerEventSpiral>& f) {
        f.add("Index", &TriggerEventSpiral::Index).add("Time", &TriggerEventSpiral::Time);
    }

    int Index = -1;
    float Time = -1;  // milliseconds

    // The LuoXuanRoad element of `elements` this trigger names, or null.
    std::shared_ptr<SongData> find(const SongDataList& elements) const;
};

}  // namespace bw
