/*
 * Appends quads in draw order and groups neighbours with equal texture and clip into batches.
 */
#include "platform/ui/UIDrawList.h"

namespace tb {

void UIDrawList::Add(const Texture2D* texture, const Rect* clip, const UIQuad& quad) {
    const bool clipped = clip != nullptr;
    // Looking only at the last batch keeps the back-to-front order: textures A, B, A make three
    // batches.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clipped != clipped ||
        (clipped && !(batches_.back().clip == *clip))) {
        UIBatch b;
        b.texture = texture;
        b.clipped = clipped;
        if (clipped) b.clip = *clip;
        b.firstQuad = static_cast<uint32_t>(quads_.size());
        batches_.push_back(b);
    }
    quads_.push_back(quad);
    ++batches_.back().quadCount;
}

}  // namespace tb
