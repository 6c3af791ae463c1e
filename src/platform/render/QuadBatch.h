#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/VertexLayout.h"

namespace tb {

class Font;
class GraphicsDevice;
class ProgramSet;
class Texture2D;

// The interface's drawing: textured, coloured quads in pixels of the picture (origin
// bottom left), each clipped to a rectangle, drawn in the order given with alpha
// blending in sRGB, on top of the finished 3D picture. Up to four textures share one
// draw, and clipping costs no draw of its own, so a screen of sprites and text takes a
// few draws. Collect between Begin and Flush on the main thread.
class QuadBatch {
public:
    explicit QuadBatch(GraphicsDevice& device);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Forgets what was collected; the picture's size is read at Flush.
    void Begin();
    // `texture` null draws plain colour. `uv` is the part of the texture, v up.
    void DrawRect(const Rect& rect, const Texture2D* texture, Color color, const Rect& uv = {0, 0, 1, 1},
                  const Rect* clip = nullptr);
    // Any four corners (rotated or filled images), in order bottom left, top left,
    // top right, bottom right, with their texture coordinates.
    void DrawQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, const Texture2D* texture,
                  Color color, const Rect* clip = nullptr);
    // One line of UTF-8 text from `origin` on the baseline; returns the width drawn.
    float DrawText(Font& font, std::string_view utf8, float pixelSize, Vector2 origin, Color color,
                   const Rect* clip = nullptr);
    // Draws everything collected onto the device's picture.
    void Flush();

    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
    // Draw commands the last Flush issued.
    int drawCalls() const { return drawCalls_; }

private:
    struct Segment {
        int firstQuad = 0, quadCount = 0;
        std::array<const Texture2D*, 4> textures{};
        int textureCount = 0;
    };
    float SlotFor(const Texture2D* texture);
    static const Texture2D* Slot(const Segment& s, int i);

    GraphicsDevice& device_;
    std::unique_ptr<ProgramSet> programs_;
    std::vector<QuadVertex> vertices_;
    std::vector<Segment> segments_;
    std::vector<uint32_t> indices_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0;
    int drawCalls_ = 0;
};

}  // namespace tb
