#pragma once
#include "platform/ui/UIBehaviour.h"

namespace tb {

template <class T>
class TypeBuilder;

// Opacity and pointer rules for everything under an object. `alpha` multiplies the
// opacity of every graphic below (groups below multiply in turn, unless they ignore
// their parents). With `blocksRaycasts` off the graphics below let the pointer through
// to whatever lies beneath; with `interactable` off the buttons and fields below do
// not react.
class CanvasGroup : public UIBehaviour {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup() : UIBehaviour(Role::CanvasGroup) {}

    // Whether the groups above (and on) an object let its selectables react.
    static bool AllowsInteraction(const GameObject* go);

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace tb
