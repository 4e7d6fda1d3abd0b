// Deferred pictures: painted the first time their image is read, and only then.
#include "engine/render/TextureLibrary.h"

#include <gtest/gtest.h>

namespace {

using engine::Image;
using engine::TextureId;
using engine::TextureLibrary;

// Overwrites the pixel buffer at the length the constructor gave it, so one element is enough to
// tell which picture a read returned.
Image Filled(int size, std::uint8_t value) {
    Image image(size, size);
    image.pixels.assign(image.pixels.size(), value);
    return image;
}

} // namespace

TEST(TextureLibrary, DeferredPictureIsPaintedOnceAtItsFirstRead) {
    TextureLibrary& library = TextureLibrary::Get();
    int paints = 0;
    const TextureId id = library.AddDeferred(
        [&paints] {
            ++paints;
            return Filled(4, 200);
        },
        engine::TextureFilter::LinearMipmapped);
    EXPECT_FALSE(library.IsPainted(id));
    EXPECT_EQ(library.GetFilter(id), engine::TextureFilter::LinearMipmapped);
    EXPECT_EQ(library.GetRevision(id), 1u);
    // Asking for the filter and the revision above must not run the painter.
    EXPECT_EQ(paints, 0);

    // This read runs the painter; the next one gets the kept picture, so two reads still count one
    // paint.
    EXPECT_EQ(library.GetImage(id).width, 4);
    EXPECT_EQ(library.GetImage(id).pixels[0], 200);
    EXPECT_TRUE(library.IsPainted(id));
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(library.GetRevision(id), 1u) << "painting is not a new revision to upload";
}

TEST(TextureLibrary, ReplacingADeferredPictureDropsItsPainter) {
    TextureLibrary& library = TextureLibrary::Get();
    int paints = 0;
    const TextureId id = library.AddDeferred([&paints] {
        ++paints;
        return Filled(2, 1);
    });
    // Replaced before any read, so the width must be 3, not the painter's 2, and the count stays
    // 0.
    library.Replace(id, Filled(3, 9));
    EXPECT_TRUE(library.IsPainted(id));
    EXPECT_EQ(library.GetImage(id).width, 3);
    EXPECT_EQ(library.GetImage(id).pixels[0], 9);
    EXPECT_EQ(paints, 0);
    // A picture handed over ready made counts as painted without a read.
    EXPECT_TRUE(library.IsPainted(library.Add(Filled(1, 0))));
}
