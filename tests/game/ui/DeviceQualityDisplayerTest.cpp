#include "game/ui/DeviceQualityDisplayer.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"
#include "game/level/AutoQuality.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// A device that rates HIGH_END on every figure.
engine::DeviceInfo HighEnd() {
    engine::DeviceInfo device;
    device.processorCount = 8;
    device.processorFrequency = 2000;
    device.systemMemorySize = 4000;
    device.graphicsMultiThreaded = true;
    device.graphicsShaderLevel = 50;
    device.graphicsMemorySize = 4000;
    return device;
}

} // namespace

// The text is written once, on the first frame, from the tier then in force.
TEST(DeviceQualityDisplayer, WritesTheTierOnItsFirstFrameOnly) {
    test::TestWorld world;
    engine::UIText* text = nullptr;
    world.LoadScene("readout", [&](engine::Scene& scene) {
        engine::GameObject& object = scene.CreateObject("Readout");
        text = &object.AddComponent<engine::UIText>();
        object.AddComponent<DeviceQualityDisplayer>();
    });
    EXPECT_EQ(text->GetText(), "") << "not when it wakes";
    world.Step();
    EXPECT_EQ(text->GetText(), "Device quality rank : VERY_LOW_END");

    world.GetEngine().SetDeviceInfo(HighEnd());
    AutoQuality::AssessQuality();
    world.Step();
    EXPECT_EQ(text->GetText(), "Device quality rank : VERY_LOW_END") << "first frame only";
    world.GetScenes().LoadSceneNow("readout");
    world.Step();
    EXPECT_EQ(text->GetText(), "Device quality rank : HIGH_END");

    // The tier is process-wide: back to what the game plays with.
    world.GetEngine().SetDeviceInfo({});
    AutoQuality::AssessQuality();
    EXPECT_EQ(AutoQuality::DeviceQuality(), DeviceRank::VERY_LOW_END);
}
