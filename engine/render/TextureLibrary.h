#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// How a texture is sampled when it is drawn smaller than its pixels.
enum class TextureFilter : std::uint8_t {
    Linear,          // bilinear only
    LinearMipmapped, // also blends pre-shrunk copies: for atlases drawn at many sizes (needs
                     // power-of-two sides)
};

// The pictures the renderer can draw, by TextureId: CPU images that the platform's backend
// uploads to the GPU, again whenever a picture's revision changes.
//
// Process-wide: one library serves every engine, the sprite atlas and the fonts. Texture 0 is
// plain white (c_WhiteTexture). Ids stay valid for the whole process.
class TextureLibrary {
public:
    static TextureLibrary& Get();

    // Adds a picture; answers its id.
    TextureId Add(Image image, TextureFilter filter = TextureFilter::Linear);
    // Adds a picture that `paint` makes the first time its image is read (the backend's first
    // upload, usually), so a run that draws nothing never paints it; answers its id.
    TextureId AddDeferred(std::function<Image()> paint,
                          TextureFilter filter = TextureFilter::Linear);
    // Replaces a picture (any size); the backend uploads it again before its next use.
    void Replace(TextureId id, Image image);

    // The picture, painted first if it is deferred and not painted yet.
    const Image& GetImage(TextureId id) const;
    // False only for a deferred picture that nothing has read yet.
    bool IsPainted(TextureId id) const { return !Entry(id).paint; }
    TextureFilter GetFilter(TextureId id) const { return Entry(id).filter; }
    // Starts at 1 and grows by one with every Replace.
    std::uint32_t GetRevision(TextureId id) const { return Entry(id).revision; }
    std::size_t GetCount() const { return m_Textures.size(); }

private:
    // The image is mutable so that reading a deferred picture can paint it.
    struct Texture {
        mutable Image image;
        mutable std::function<Image()> paint; // empty once painted
        TextureFilter filter = TextureFilter::Linear;
        std::uint32_t revision = 1;
    };

    TextureLibrary();
    const Texture& Entry(TextureId id) const;

    std::vector<Texture> m_Textures;
};

} // namespace engine
