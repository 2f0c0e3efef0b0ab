// Lookup and write-through shared by the five kinds of progress record.
#pragma once
#include <deque>
#include <string>

#include "profile/LocalDataScript.h"

namespace bw {

class RecordList {
public:
    // The first record with `id`, or null.
    template <class T>
    static T* find(std::deque<T>& list, int id) {
        for (T& r : list)
            if (r.id == id) return &r;
        return nullptr;
    }

    // Lists `data` (appended when its id has no record yet; otherwise the listed
    // record takes its values, so memory never drifts from the store) and stores it.
    template <class T>
    static void change(std::deque<T>& list, const T& data) {
        T* listed = find(list, data.id);
        if (!listed)
            list.push_back(data);
        else if (listed != &data)
            *listed = data;
        LocalDataScript::setLocalData<std::string>(T::keyOf(data.id), data.toStored());
    }

    template <class T>
    static bool isUnlock(std::deque<T>& list, int id) {
        T* r = find(list, id);
        return r && r->isUnlock == 1;
    }
};

}  // namespace bw
