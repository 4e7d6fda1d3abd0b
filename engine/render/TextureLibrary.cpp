#include "engine/render/TextureLibrary.h"

#include <cassert>

namespace engine {

TextureLibrary& TextureLibrary::Get() {
    static TextureLibrary library;
    return library;
}

TextureLibrary::TextureLibrary() {
    Image white(1, 1);
    white.pixels = {255, 255, 255, 255};
    Add(std::move(white));
}

TextureId TextureLibrary::Add(Image image, TextureFilter filter) {
    assert(image.pixels.size() == static_cast<std::size_t>(image.width * image.height * 4) &&
           "an Image holds width * height * 4 bytes: build it with Image(width, height)");
    m_Textures.push_back({std::move(image), filter, 1});
    return static_cast<TextureId>(m_Textures.size() - 1);
}

void TextureLibrary::Replace(TextureId id, Image image) {
    assert(id < m_Textures.size() && "Replace takes an id that TextureLibrary::Add answered");
    assert(image.pixels.size() == static_cast<std::size_t>(image.width * image.height * 4) &&
           "an Image holds width * height * 4 bytes: build it with Image(width, height)");
    Texture& texture = m_Textures[id];
    texture.image = std::move(image);
    ++texture.revision;
}

const TextureLibrary::Texture& TextureLibrary::Entry(TextureId id) const {
    assert(id < m_Textures.size() &&
           "unknown TextureId: use an id that TextureLibrary::Add answered");
    return m_Textures[id];
}

} // namespace engine
