/*
 * Packs the pictures of c_Pictures into one square atlas and hands out their texture rectangles by
 * name. The first accessor called runs Build through Instance: Place fixes the positions, the
 * texture is registered with a callback that paints later, and the sprites are computed from the
 * positions alone. Painting uses a copy of the same placements, which keeps pixels and coordinates
 * in agreement.
 */
#include "engine/render/SpriteLibrary.h"

#include "engine/render/ProceduralSprites.h"
#include "engine/render/TextureLibrary.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <vector>

namespace engine {

namespace {

constexpr int c_AtlasSize = 512;
// Empty pixels around every sprite: enough for the mipmaps that small sprites on a phone use.
constexpr int c_Padding = 8;

struct Atlas {
    TextureId texture = c_WhiteTexture;
    Vec2 whiteUv;
    // The transparent comparator lets Find search with a string_view without building a string.
    std::map<std::string, Sprite, std::less<>> sprites;
};

struct Picture {
    const char* name;
    int size; // pixels a side: the painters make square pictures
    Image (*paint)(int size);
    float border;
    float inset; // pixels of the picture left out of the sprite (the white one's edges)
};

// Tallest first, for the shelves.
const Picture c_Pictures[] = {
    {"circle", 128, &procedural::Disc, 0.0f, 0.0f},
    {"ring", 128, [](int size) { return procedural::Ring(size, 12.0f); }, 0.0f, 0.0f},
    {"star", 128, &procedural::Star, 0.0f, 0.0f},
    {"coin", 128, &procedural::Coin, 0.0f, 0.0f},
    {"soft", 128, &procedural::SoftGlow, 0.0f, 0.0f},
    {"rounded", 64, [](int size) { return procedural::RoundedRect(size, 24.0f); }, 26.0f, 0.0f},
    {"white", 8, &procedural::White, 0.0f, 1.0f},
};

// The pointer leads into the static c_Pictures table, so copies of this struct stay valid for a
// paint that runs later.
struct Placed {
    const Picture* picture;
    int x;
    int y;
};

// Where each picture goes: shelves, left to right then upwards.
std::vector<Placed> Place() {
    std::vector<Placed> placed;
    int x = c_Padding;
    int y = c_Padding;
    int shelfHeight = 0;
    for (const Picture& picture : c_Pictures) {
        // Pictures 128 wide start at x = 8, 144 and 280; a fourth at 416 would need 416 + 128 + 8
        // = 552 pixels, more than 512, so it opens a new shelf at y = 8 + 128 + 8 = 144.
        if (x + picture.size + c_Padding > c_AtlasSize) {
            x = c_Padding;
            y += shelfHeight + c_Padding;
            shelfHeight = 0;
        }
        assert(y + picture.size + c_Padding <= c_AtlasSize && "the sprite atlas is full");
        placed.push_back({&picture, x, y});
        x += picture.size + c_Padding;
        shelfHeight = std::max(shelfHeight, picture.size);
    }
    return placed;
}

Image Paint(const std::vector<Placed>& placed) {
    Image atlasImage(c_AtlasSize, c_AtlasSize);
    for (const Placed& place : placed) {
        const Image image = place.picture->paint(place.picture->size);
        assert(image.width == place.picture->size && image.height == place.picture->size &&
               "a sprite painter makes a square picture of the size it is given");
        for (int row = 0; row < image.height; ++row) {
            // Copied row by row because an atlas row is longer than a picture row; each pixel
            // takes four elements.
            std::copy_n(image.At(0, row), image.width * 4, atlasImage.At(place.x, place.y + row));
        }
    }
    return atlasImage;
}

// The sprites are known at once; their pixels are painted at the atlas's first upload.
Atlas Build() {
    const std::vector<Placed> placed = Place();
    Atlas atlas;
    // The callback captures its own copy of the placements, since the local vector is gone by the
    // time a deferred paint runs.
    atlas.texture = TextureLibrary::Get().AddDeferred([placed] { return Paint(placed); },
                                                      TextureFilter::LinearMipmapped);
    const float scale = 1.0f / static_cast<float>(c_AtlasSize);
    for (const Placed& place : placed) {
        const Picture& picture = *place.picture;
        const float inset = picture.inset;
        const auto size = static_cast<float>(picture.size);
        Sprite sprite;
        // The inset trims all four sides: "white" sits at x = 352 with an inset of 1, so it spans
        // 353/512 to 359/512 and its pixelSize is 6. Sampling near its edge then stays off the
        // outermost pixels.
        sprite.uvMin = {(static_cast<float>(place.x) + inset) * scale,
                        (static_cast<float>(place.y) + inset) * scale};
        sprite.uvMax = {(static_cast<float>(place.x) + size - inset) * scale,
                        (static_cast<float>(place.y) + size - inset) * scale};
        sprite.pixelSize = {size - 2.0f * inset, size - 2.0f * inset};
        sprite.border = picture.border;
        sprite.texture = atlas.texture;
        atlas.sprites.emplace(picture.name, sprite);
    }
    // Needs an entry named "white" in c_Pictures: at() throws without one.
    const Sprite& white = atlas.sprites.at("white");
    atlas.whiteUv = (white.uvMin + white.uvMax) * 0.5f;
    return atlas;
}

// A function-local static is built once, on first use, even when several threads arrive together.
const Atlas& Instance() {
    static const Atlas atlas = Build();
    return atlas;
}

} // namespace

// The reference points into the atlas's map, which does not change after Build, so callers may
// keep it while the process runs.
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

// Names come out in the map's sorted order, not in the order of c_Pictures.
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
