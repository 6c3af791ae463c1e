#pragma once
#include "platform/ui/UIBehaviour.h"

namespace tb {

template <class T>
class TypeBuilder;

// Draws an object and everything under it as one unit, ordered by `sortingOrder`
// against the other sorting scopes (root canvases, canvases that override sorting,
// other sorting groups) instead of by its place in the hierarchy; higher draws later,
// on top. A heart that bounces raises its order to draw above its neighbours.
class SortingGroup : public UIBehaviour {
public:
    int sortingOrder = 0;

    SortingGroup() : UIBehaviour(Role::SortingGroup) {}
    static void Reflect(TypeBuilder<SortingGroup>& t);
};

}  // namespace tb
