#include "platform/ui/UIBehaviour.h"

#include "platform/ui/RectTransform.h"

namespace tb {

RectTransform* UIBehaviour::rectTransform() const {
    // An object keeps its transform for life, so the first answer stays right.
    if (!rect_ && gameObject()) rect_ = dynamic_cast<RectTransform*>(transform());
    return rect_;
}

}  // namespace tb
