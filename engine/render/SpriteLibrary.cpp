#include "engine/render/SpriteLibrary.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <cassert>
#include <map>

namespace engine {

namespace {

constexpr int c_AtlasSize = 512;
// Empty pixels around every sprite: enough for the mipmaps that small sprites on a phone use.
constexpr int c_Padding = 8;

struct Atlas {
    TextureId texture = c_WhiteTexture;
    Vec2 whiteUv;
    std::map<std::string, Sprite, std::less<>> sprites;
};

struct Picture {
    const char* name;
    Image image;
    float border;
    float inset; // pixels of the picture left out of the sprite (the white one's edges)
};

Atlas Build() {
    Picture pictures[] = {
        {"circle", procedural::Disc(128), 0.0f, 0.0f},
        {"ring", procedural::Ring(128, 12.0f), 0.0f, 0.0f},
        {"star", procedural::Star(128), 0.0f, 0.0f},
        {"coin", procedural::Coin(128), 0.0f, 0.0f},
        {"soft", procedural::SoftGlow(128), 0.0f, 0.0f},
        {"rounded", procedural::RoundedRect(64, 24.0f), 26.0f, 0.0f},
        {"white", procedural::White(8), 0.0f, 1.0f},
    };
    Image atlasImage(c_AtlasSize, c_AtlasSize);
    Atlas atlas;
    const float scale = 1.0f / static_cast<float>(c_AtlasSize);
    // Shelves, left to right then upwards; the pictures come tallest first.
    int x = c_Padding;
    int y = c_Padding;
    int shelfHeight = 0;
    for (Picture& picture : pictures) {
        const Image& image = picture.image;
        if (x + image.width + c_Padding > c_AtlasSize) {
            x = c_Padding;
            y += shelfHeight + c_Padding;
            shelfHeight = 0;
        }
        assert(y + image.height + c_Padding <= c_AtlasSize && "the sprite atlas is full");
        for (int row = 0; row < image.height; ++row) {
            std::copy_n(image.At(0, row), image.width * 4, atlasImage.At(x, y + row));
        }
        const float inset = picture.inset;
        Sprite sprite;
        sprite.uvMin = {(static_cast<float>(x) + inset) * scale,
                        (static_cast<float>(y) + inset) * scale};
        sprite.uvMax = {(static_cast<float>(x + image.width) - inset) * scale,
                        (static_cast<float>(y + image.height) - inset) * scale};
        sprite.pixelSize = {static_cast<float>(image.width) - 2.0f * inset,
                            static_cast<float>(image.height) - 2.0f * inset};
        sprite.border = picture.border;
        atlas.sprites.emplace(picture.name, sprite);
        x += image.width + c_Padding;
        shelfHeight = std::max(shelfHeight, image.height);
    }
    atlas.texture =
        TextureLibrary::Get().Add(std::move(atlasImage), TextureFilter::LinearMipmapped);
    for (auto& entry : atlas.sprites) {
        entry.second.texture = atlas.texture;
    }
    const Sprite& white = atlas.sprites.at("white");
    atlas.whiteUv = (white.uvMin + white.uvMax) * 0.5f;
    return atlas;
}

const Atlas& Instance() {
    static const Atlas atlas = Build();
    return atlas;
}

} // namespace

const Sprite& SpriteLibrary::Get(std::string_view name) {
    const Sprite* sprite = Find(name);
    assert(sprite && "no sprite of that name: see the list in SpriteLibrary.h");
    return *sprite;
}

const Sprite* SpriteLibrary::Find(std::string_view name) {
    const auto& sprites = Instance().sprites;
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : &found->second;
}

std::vector<std::string> SpriteLibrary::GetNames() {
    std::vector<std::string> names;
    for (const auto& entry : Instance().sprites) {
        names.push_back(entry.first);
    }
    return names;
}

Vec2 SpriteLibrary::GetWhiteUv() {
    return Instance().whiteUv;
}

TextureId SpriteLibrary::GetAtlas() {
    return Instance().texture;
}

} // namespace engine
