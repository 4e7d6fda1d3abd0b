/*
 * Stores the pictures in one vector and hands out the index as the id, which stays valid because
 * entries are only appended. A picture arrives with its pixels or with a painter, which GetImage
 * runs on the first read and then drops. Replace swaps the pixels and raises the revision;
 * painting leaves the revision alone.
 */
#include "engine/render/TextureLibrary.h"

#include <cassert>

namespace engine {

TextureLibrary& TextureLibrary::Get() {
    static TextureLibrary library;
    return library;
}

TextureLibrary::TextureLibrary() {
    // Added before any other picture, so white takes index 0; its 1 * 1 * 4 = 4 bytes satisfy the
    // size assert in Add.
    Image white(1, 1);
    white.pixels = {255, 255, 255, 255};
    Add(std::move(white));
}

TextureId TextureLibrary::Add(Image image, TextureFilter filter) {
    assert(image.pixels.size() == static_cast<std::size_t>(image.width * image.height * 4) &&
           "an Image holds width * height * 4 bytes: build it with Image(width, height)");
    m_Textures.push_back({std::move(image), nullptr, filter, 1});
    return static_cast<TextureId>(m_Textures.size() - 1);
}

TextureId TextureLibrary::AddDeferred(std::function<Image()> paint, TextureFilter filter) {
    assert(paint && "a deferred picture needs a function that paints it");
    m_Textures.push_back({Image(), std::move(paint), filter, 1});
    return static_cast<TextureId>(m_Textures.size() - 1);
}

const Image& TextureLibrary::GetImage(TextureId id) const {
    const Texture& texture = Entry(id);
    if (texture.paint) {
        const std::function<Image()> paint = std::move(texture.paint);
        // A moved-from std::function is in an unspecified state, so it is cleared explicitly:
        // IsPainted and the next GetImage test it.
        texture.paint = nullptr;
        texture.image = paint();
        assert(texture.image.pixels.size() ==
                   static_cast<std::size_t>(texture.image.width * texture.image.height * 4) &&
               "a deferred picture's painter answers an Image built with Image(width, height)");
    }
    return texture.image;
}

void TextureLibrary::Replace(TextureId id, Image image) {
    assert(id < m_Textures.size() && "Replace takes an id that TextureLibrary::Add answered");
    assert(image.pixels.size() == static_cast<std::size_t>(image.width * image.height * 4) &&
           "an Image holds width * height * 4 bytes: build it with Image(width, height)");
    Texture& texture = m_Textures[id];
    texture.image = std::move(image);
    // Drops a painter that has not run yet; otherwise the next GetImage would paint over the new
    // image.
    texture.paint = nullptr;
    ++texture.revision;
}

const TextureLibrary::Texture& TextureLibrary::Entry(TextureId id) const {
    assert(id < m_Textures.size() &&
           "unknown TextureId: use an id that TextureLibrary::Add answered");
    return m_Textures[id];
}

} // namespace engine
