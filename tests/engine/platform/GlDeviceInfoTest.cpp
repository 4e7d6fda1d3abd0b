// The graphics figures read from a real GL context (SDL's offscreen driver over Mesa here).
#include "engine/platform/GlDeviceInfo.h"

#include "engine/runtime/Engine.h"
#include "support/OffscreenPicture.h"

#include <gtest/gtest.h>

#include <string>

// Both strings are rated on one scale and the lower rating is the result, so a new context with an
// old shading language does not rate too high.
TEST(GlDeviceInfo, ShaderLevelFollowsTheLowerOfTheTwoVersions) {
    struct Case {
        const char* gl;
        const char* glsl;
        int level;
    };
    // In "4.6.0 driver" with "1.50", the first alone would rate 50, but the language rates 35, as
    // it does beside "3.2 core", so 35 is expected. Driver text after the version, such as "Mesa
    // 22.3.6", must not be read as the version. A number that breaks off, as in "OpenGL ES 3.",
    // counts as no version.
    const Case cases[] = {
        {"OpenGL ES 2.0 Mesa 22.3.6", "OpenGL ES GLSL ES 1.00", 20},
        {"OpenGL ES 3.0 V@415.0", "OpenGL ES GLSL ES 3.00", 35},
        {"OpenGL ES 3.1 build 1.13", "OpenGL ES GLSL ES 3.10", 45},
        {"OpenGL ES 3.2 Mesa 22.3.6", "OpenGL ES GLSL ES 3.20", 50},
        // A context whose shading language lags its version rates by the language.
        {"OpenGL ES 3.2 driver", "OpenGL ES GLSL ES 1.00", 20},
        {"OpenGL ES 2.0 driver", "OpenGL ES GLSL ES 3.20", 20},
        {"2.1 Mesa", "1.20", 20},
        {"3.3.0 NVIDIA", "3.30 NVIDIA", 35},
        {"3.2 core", "1.50", 35},
        {"4.1 ATI", "4.10", 45},
        {"4.2.0", "4.20", 45},
        {"4.3.0 Mesa", "4.30", 50},
        {"4.6.0 NVIDIA 535.54", "4.60 NVIDIA", 50},
        {"1.5 legacy", "3.30", 0},
        {"4.6.0 driver", "1.50", 35},
        // One string without a version: the other decides; neither: 0.
        {"OpenGL ES 3.1", "", 45},
        {"", "OpenGL ES GLSL ES 3.00", 35},
        {"unknown", "", 0},
        {"OpenGL ES 3.", "OpenGL ES GLSL ES 3", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::ShaderLevelFromVersions(c.gl, c.glsl), c.level)
            << c.gl << " / " << c.glsl;
    }
}

// The query is passed in as a callback, so the choice of extension and the conversion can be
// checked without a GL context.
TEST(GlDeviceInfo, GraphicsMemoryComesFromTheExtensionThatReportsIt) {
    struct Case {
        const char* extensions;
        unsigned query; // the query asked, 0: none
        int kb;         // its answer
        int mb;
    };
    // Answers are in kilobytes: 4194304 / 1024 = 4096 MB. When both extensions are listed, the NVX
    // one is asked. A negative answer gives 0 rather than a negative size.
    const Case cases[] = {
        {"GL_EXT_a GL_NVX_gpu_memory_info GL_EXT_b", engine::c_NvxDedicatedVideoMemory, 4194304,
         4096},
        {"GL_NVX_gpu_memory_info GL_ATI_meminfo", engine::c_NvxDedicatedVideoMemory, 2048, 2},
        {"GL_EXT_a GL_ATI_meminfo", engine::c_AtiTextureFreeMemory, 1048576, 1024},
        {"GL_ATI_meminfo", engine::c_AtiTextureFreeMemory, -5, 0},
        // Only whole names count.
        {"GL_NVX_gpu_memory_info_x XGL_ATI_meminfo", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        // It starts at 0 for each case and changes only if the callback runs, so a row with query
        // 0 checks that nothing was asked.
        unsigned asked = 0;
        const int mb = engine::GraphicsMemoryMb(c.extensions, [&](unsigned query) {
            asked = query;
            return c.kb;
        });
        EXPECT_EQ(asked, c.query) << c.extensions;
        EXPECT_EQ(mb, c.mb) << c.extensions;
    }
}

TEST(GlDeviceInfo, WithoutAContextNothingIsRead) {
    engine::DeviceInfo info;
    // This marker shows that a failed read leaves the caller's values as they were.
    info.graphicsDeviceName = "before";
    EXPECT_FALSE(engine::ReadGraphicsInfo(info));
    EXPECT_FALSE(info.graphicsRead);
    EXPECT_EQ(info.graphicsDeviceName, "before");
}

TEST(GlDeviceInfo, ReadsTheFiguresOfTheCurrentContext) {
    engine::Engine engine;
    // The picture is built on the engine, so it is declared after it and destroyed before it. It
    // has to stay alive through the reads below, which need its context.
    test::OffscreenPicture gl(engine);
    ASSERT_TRUE(gl.IsReady()) << "no offscreen OpenGL ES 2 context";
    engine::DeviceInfo info;
    // An arbitrary value set beforehand, to show that the read fills in only the graphics fields.
    info.processorCount = 6;
    ASSERT_TRUE(engine::ReadGraphicsInfo(info));
    EXPECT_TRUE(info.graphicsRead);
    EXPECT_FALSE(info.graphicsDeviceName.empty());
    EXPECT_FALSE(info.graphicsDeviceVendor.empty());
    EXPECT_NE(info.graphicsDeviceVersion.find("OpenGL ES"), std::string::npos)
        << info.graphicsDeviceVersion;
    EXPECT_NE(info.graphicsShadingVersion.find("GLSL ES"), std::string::npos)
        << info.graphicsShadingVersion;
    // Every ES 2 context takes textures of at least 64 pixels; real ones far larger.
    EXPECT_GE(info.graphicsMaxTextureSize, 64);
    // The level must agree with the two strings reported beside it, whatever driver runs the test.
    // A fixed number would tie the test to one machine.
    EXPECT_EQ(
        info.graphicsShaderLevel,
        engine::ShaderLevelFromVersions(info.graphicsDeviceVersion, info.graphicsShadingVersion));
    EXPECT_GE(info.graphicsShaderLevel, 20);
    EXPECT_GT(info.graphicsDeviceId, 0);
    // Zero is allowed, since a driver may offer neither of the memory extensions.
    EXPECT_GE(info.graphicsMemorySize, 0);
    EXPECT_FALSE(info.graphicsMultiThreaded);
    EXPECT_EQ(info.processorCount, 6) << "the figures without GL are left alone";

    // The same device gives the same id.
    engine::DeviceInfo again;
    // A second, empty struct is filled from the same context, so an id that came from a counter or
    // a random number would differ here.
    ASSERT_TRUE(engine::ReadGraphicsInfo(again));
    EXPECT_EQ(again.graphicsDeviceId, info.graphicsDeviceId);
}
