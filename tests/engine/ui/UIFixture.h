#pragma once

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIInput.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace test {

// What a draw list shows of the triangles of one colour: their bounds and their area.
struct Footprint {
    engine::Vec2 min{1e30f, 1e30f};
    engine::Vec2 max{-1e30f, -1e30f};
    float area = 0.0f;
    int triangles = 0;
};

inline bool SameColor(engine::Color a, engine::Color b) {
    return std::fabs(a.r - b.r) < 1e-4f && std::fabs(a.g - b.g) < 1e-4f &&
           std::fabs(a.b - b.b) < 1e-4f && std::fabs(a.a - b.a) < 1e-4f;
}

// Every triangle of `list` whose first corner has colour `color`.
inline Footprint FootprintOf(const engine::DrawList& list, engine::Color color) {
    Footprint f;
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        for (std::size_t i = 0; i + 2 < batch.indices.size(); i += 3) {
            const engine::DrawVertex& a = batch.vertices[batch.indices[i]];
            if (!SameColor(a.color, color)) {
                continue;
            }
            const engine::DrawVertex& b = batch.vertices[batch.indices[i + 1]];
            const engine::DrawVertex& c = batch.vertices[batch.indices[i + 2]];
            for (const engine::DrawVertex* v : {&a, &b, &c}) {
                f.min = {std::min(f.min.x, v->position.x), std::min(f.min.y, v->position.y)};
                f.max = {std::max(f.max.x, v->position.x), std::max(f.max.y, v->position.y)};
            }
            f.area += std::fabs((b.position.x - a.position.x) * (c.position.y - a.position.y) -
                                (c.position.x - a.position.x) * (b.position.y - a.position.y)) *
                      0.5f;
            ++f.triangles;
        }
    }
    return f;
}

// The colours of `list`'s vertices in draw order, each run of one colour once.
inline std::vector<engine::Color> ColorRuns(const engine::DrawList& list) {
    std::vector<engine::Color> runs;
    for (const engine::DrawBatch& batch : list.GetBatches()) {
        for (const engine::DrawVertex& vertex : batch.vertices) {
            if (runs.empty() || !SameColor(runs.back(), vertex.color)) {
                runs.push_back(vertex.color);
            }
        }
    }
    return runs;
}

inline void ExpectNear(engine::Vec2 actual, engine::Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// A headless engine on a 540×960 screen (half the 1080×1920 reference: one reference unit is
// half a pixel) with an empty scene, a pointer router and helpers to build and poke a UI.
class UITest : public ::testing::Test {
protected:
    UITest() {
        world.LoadScene("ui", [](engine::Scene&) {});
        world.GetEngine().GetScreen().SetSize(540, 960);
        input = &engine::GameObject::Create("UIInput").AddComponent<engine::UIInput>();
    }

    engine::Canvas& AddCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& canvas = engine::GameObject::Create(name).AddComponent<engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A UI object pinned at the centre of its parent, `position` from there, of `size`.
    engine::RectTransform& Widget(const std::string& name, engine::Behaviour& parent,
                                  engine::Vec2 position, engine::Vec2 size) {
        engine::RectTransform& rect = engine::RectTransform::Create(name, parent.GetTransform());
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    // A plain-coloured image on a new widget.
    engine::UIImage& Panel(const std::string& name, engine::Behaviour& parent,
                           engine::Vec2 position, engine::Vec2 size, engine::Color color = {}) {
        auto& image =
            Widget(name, parent, position, size).GetGameObject().AddComponent<engine::UIImage>();
        image.SetColor(color);
        return image;
    }

    void Press(engine::Vec2 screen) {
        world.GetEngine().GetInput().FeedPointerDown(screen);
        world.Step();
    }
    void MoveTo(engine::Vec2 screen) {
        world.GetEngine().GetInput().FeedPointerMove(screen);
        world.Step();
    }
    void Release(engine::Vec2 screen) {
        world.GetEngine().GetInput().FeedPointerUp(screen);
        world.Step();
    }

    // What every canvas draws now.
    engine::DrawList Draw() {
        engine::DrawList list;
        engine::Canvas::DrawAll(list);
        return list;
    }

    TestWorld world;
    engine::UIInput* input = nullptr;
};

} // namespace test
