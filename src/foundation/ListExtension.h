#pragma once

#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace NimloExtension {

// List helpers. "None" is the value-initialised element: null for pointers and handles.
class ListExtension {
public:
    // A shallow copy: the same elements in the same order.
    template <class T>
    static std::vector<T> Clone(const std::vector<T>& list) {
        return list;
    }

    // An element at a uniform random index, drawn from the engine's generator; none when the
    // list is empty (and then nothing is drawn).
    template <class T>
    static T RandomElement(const std::vector<T>& list) {
        if (list.empty()) {
            return T{};
        }
        return list[engine::Random::Range(0, static_cast<int>(list.size()))];
    }

    // Removes and returns the last element; none, with the list left alone, when it is empty.
    template <class T>
    static T PopLastElement(std::vector<T>& list) {
        if (list.empty()) {
            return T{};
        }
        T last = std::move(list.back());
        list.pop_back();
        return last;
    }
};

}  // namespace NimloExtension
