/*
 * Builds the testers' panel once from the option registry, then keeps its texts current by name.
 * Column walks down the card, making a row for each option and leaving the text that shows its
 * value in m_Values. The buttons carry only an option's name: StepOption, FlipOption and
 * PressOption look it up again in the registry, and the first two end in Refresh, which rewrites
 * the texts. OnUpdate opens or closes the panel by key and, while it is closed, counts the corner
 * taps.
 */
#include "game/ui/DebugPanel.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/core/Progression.h"
#include "game/core/SROptions.h"
#include "game/feedback/SafeArea.h"
#include "game/level/AutoQuality.h"
#include "game/level/DeviceRating.h"
#include "game/ui/DeviceQualityDisplayer.h"
#include "game/ui/Widgets.h"
#include "services/DebugOptions.h"
#include "services/Services.h"

#include <string>

namespace {

using namespace Widgets;
using engine::Vec2;

// Positions on the card count from its centre, so it spans -490 to 490 across and -800 to 800 up.
// Lines of c_LineWidth from c_Left run from -450 to 450, which leaves 40 units on either side.
constexpr Vec2 c_CardSize{980.0f, 1600.0f};
// Inside the card: the left edge of labels, the width of a line, and the heights of a section
// caption and of a row.
constexpr float c_Left = -450.0f;
constexpr float c_LineWidth = 900.0f;
constexpr float c_CaptionHeight = 70.0f;
constexpr float c_RowHeight = 120.0f;
constexpr float c_SwitchRowHeight = 96.0f;
constexpr float c_LineHeight = 64.0f;
const engine::Color c_RowColor = engine::Color::Hex(0xF1F4F7);

// An empty value would look like a text that was never filled, so it is spelled out.
std::string OrNone(const std::string& text) {
    return text.empty() ? "(none)" : text;
}

// Lays the panel's lines down the card, from its top.
class Column {
public:
    // `top` is a height above the card's centre. m_Y is the lower edge of what has been laid so
    // far: a line moves it down by half its height and a gap, draws centred there, then moves it
    // down by the other half.
    Column(DebugPanel& panel, engine::Transform& card, float top)
        : m_Panel(panel)
        , m_Card(card)
        , m_Y(top) {}

    void Caption(const std::string& name) {
        // From 650, the caption is centred at 650 - 35 - 10 = 605 and leaves m_Y at 570.
        m_Y -= c_CaptionHeight * 0.5f + 10.0f;
        Image("Rule", m_Card, c_Centre, {c_Left + 6.0f, m_Y}, {12, 44}, Palette::c_Gold, "rounded",
              6);
        Left(Text(name, m_Card, c_Centre, {c_Left + 24.0f + c_LineWidth * 0.5f, m_Y},
                  {c_LineWidth, c_CaptionHeight}, name, 44, Palette::c_Muted, true));
        m_Y -= c_CaptionHeight * 0.5f;
    }

    // Buttons and switches have rows of their own; the rest, Int and Text, share the layout below:
    // the name above, the value under it.
    void Option(const services::DebugOption& option) {
        using Kind = services::DebugOption::Kind;
        if (option.kind == Kind::Button) {
            Button(option);
            return;
        }
        if (option.kind == Kind::Switch) {
            Switch(option);
            return;
        }
        m_Y -= c_RowHeight * 0.5f + 6.0f;
        Image(option.name + "Row", m_Card, c_Centre, {0, m_Y}, {c_LineWidth + 20.0f, c_RowHeight},
              c_RowColor, "rounded", 30);
        Left(Text(option.name + "Label", m_Card, c_Centre, {c_Left + 20.0f + 180.0f, m_Y + 26.0f},
                  {360, 50}, option.name, 36, Palette::c_Ink));
        // The value starts empty and is filled by Refresh. It is centred at -120 and 620 wide, so
        // it runs from -430, the left edge of the label, to 190, just short of the first stepper
        // button at 195.
        engine::UIText& value =
            Text(option.name + "Value", m_Card, c_Centre, {c_Left + 20.0f + 310.0f, m_Y - 20.0f},
                 {620, 60}, "", 46, Palette::c_Ink, true);
        Left(value);
        value.SetBestFit(engine::UIText::BestFit{24.0f, 46.0f});
        m_Panel.m_Values.push_back({option.name, value});
        // An Int option with no setter still gets a row, but shows its value without buttons.
        if (option.kind == Kind::Int && option.setInt) {
            const std::string name = option.name;
            // The steppers are placed at the current m_Y, so they must come before the move to the
            // row's lower edge. At 110 wide they span 195 to 305 and 320 to 430.
            Stepper(name + "Previous", "<", 250.0f, name, -1);
            Stepper(name + "Next", ">", 375.0f, name, 1);
        }
        m_Y -= c_RowHeight * 0.5f;
    }

    // Adds an empty line and returns its text; the caller keeps it in one of the panel's handles
    // for Refresh to fill, or puts a component on it that does.
    engine::UIText& Line(const std::string& name, float size = 38.0f, bool bold = false) {
        m_Y -= c_LineHeight * 0.5f + 4.0f;
        engine::UIText& line = Text(name, m_Card, c_Centre, {c_Left + c_LineWidth * 0.5f, m_Y},
                                    {c_LineWidth, c_LineHeight}, "", size, Palette::c_Ink, bold);
        Left(line);
        line.SetBestFit(engine::UIText::BestFit{20.0f, size});
        m_Y -= c_LineHeight * 0.5f;
        return line;
    }

    void Gap(float height) { m_Y -= height; }

private:
    static void Left(engine::UIText& text) { text.SetAlignment(engine::TextAlign::Left); }

    void Button(const services::DebugOption& option) {
        // A button has no value to show, so it adds nothing to m_Values. It is 104 high in a row
        // of 120, which leaves 8 units above and below it.
        m_Y -= c_RowHeight * 0.5f + 10.0f;
        auto& button =
            RoundedButton(option.name + "Button", m_Card, c_Centre, {c_Left + 260.0f, m_Y},
                          {520, 104}, Palette::c_Go, option.name, 46);
        // The name is copied into the callback, which outlives both this Column and the reference
        // to the option.
        const std::string name = option.name;
        DebugPanel& panel = m_Panel;
        button.onClick.Add(panel, [&panel, name] { panel.PressOption(name); });
        m_Y -= c_RowHeight * 0.5f;
    }

    void Stepper(const std::string& object, const std::string& label, float x,
                 const std::string& option, int by) {
        auto& button =
            RoundedButton(object, m_Card, c_Centre, {x, m_Y}, {110, 96}, Palette::c_Ink, label, 56);
        DebugPanel& panel = m_Panel;
        button.onClick.Add(panel, [&panel, option, by] { panel.StepOption(option, by); });
    }

    // On one line, lower than the other rows: the name, "on" or "off", and the button that
    // turns it over.
    void Switch(const services::DebugOption& option) {
        m_Y -= c_SwitchRowHeight * 0.5f + 6.0f;
        Image(option.name + "Row", m_Card, c_Centre, {0, m_Y},
              {c_LineWidth + 20.0f, c_SwitchRowHeight}, c_RowColor, "rounded", 30);
        Left(Text(option.name + "Label", m_Card, c_Centre, {c_Left + 20.0f + 180.0f, m_Y},
                  {360, 60}, option.name, 40, Palette::c_Ink));
        // Centred at 20 and 160 wide, the value starts at -60, right after the label, which ends
        // at -70.
        engine::UIText& value = Text(option.name + "Value", m_Card, c_Centre, {20.0f, m_Y},
                                     {160, 60}, "", 46, Palette::c_Ink, true);
        Left(value);
        m_Panel.m_Values.push_back({option.name, value});
        if (option.setSwitch) {
            const std::string name = option.name;
            // The button spans 195 to 430, the same width as a pair of steppers, so the right-hand
            // controls line up down the card.
            auto& button = RoundedButton(name + "Switch", m_Card, c_Centre, {312.5f, m_Y},
                                         {235, 80}, Palette::c_Ink, "Switch", 40);
            DebugPanel& panel = m_Panel;
            button.onClick.Add(panel, [&panel, name] { panel.FlipOption(name); });
        }
        m_Y -= c_SwitchRowHeight * 0.5f;
    }

    DebugPanel& m_Panel;
    engine::Transform& m_Card;
    float m_Y;
};

// The escaped bytes are the UTF-8 middle dot. The space after them matters: a hex escape takes in
// every hex digit that follows it.
std::string CpuFigures(const CPURating& cpu) {
    return "CPU " + OrNone(cpu.model) + " \xC2\xB7 " + std::to_string(cpu.coreCount) +
           " cores \xC2\xB7 " + std::to_string(cpu.frequency) + " MHz \xC2\xB7 " +
           std::to_string(cpu.ram) + " MB";
}

std::string GpuFigures(const engine::DeviceInfo& device) {
    // Without a graphics context the figures are only defaults, so none of them is printed.
    if (!device.graphicsRead) {
        return "GPU: no GL context (headless run), its figures keep their defaults";
    }
    // A size of 0 or less counts as unknown rather than as 0 MB.
    const std::string memory = device.graphicsMemorySize > 0
                                   ? std::to_string(device.graphicsMemorySize) + " MB"
                                   : "memory not reported";
    return "GPU " + device.graphicsDeviceName + " \xC2\xB7 shader " +
           std::to_string(device.graphicsShaderLevel) + " \xC2\xB7 " + memory;
}

} // namespace

// The layer's active flag is the only record of being open. If the layer is gone, the panel counts
// as closed.
bool DebugPanel::IsOpen() const {
    const engine::GameObject* layer = m_Layer.Get();
    return layer && layer->IsActiveSelf();
}

void DebugPanel::Open() {
    if (engine::GameObject* layer = m_Layer.Get()) {
        // Refreshed before it is shown, so that the panel does not appear with the values of its
        // last opening.
        Refresh();
        layer->SetActive(true);
    }
}

void DebugPanel::Close() {
    if (engine::GameObject* layer = m_Layer.Get()) {
        layer->SetActive(false);
    }
}

void DebugPanel::StepOption(const std::string& option, int by) {
    const services::DebugOption* found = services::DebugOptions::Find(option);
    // Stepping needs both to read and to write the option; without either, or with an unknown
    // name, nothing changes.
    if (!found || !found->getInt || !found->setInt) {
        return;
    }
    int value = found->getInt() + by;
    // The limit is asked for at each step, so it may change between presses. Without one the value
    // steps freely, below zero too.
    if (found->intLimit) {
        const int limit = found->intLimit();
        // A limit of 0 would divide by zero below; here it means there is nothing to choose from.
        if (limit <= 0) {
            return;
        }
        // The result stays within 0 to limit - 1. The remainder of a negative number is negative
        // in C++, hence the added limit: with a limit of 5, stepping back from 0 gives -1, then -1
        // + 5 = 4; stepping on from 4 gives 5, then 0.
        value = ((value % limit) + limit) % limit;
    }
    found->setInt(value);
    // Reads every value back through its getter, so the panel shows what the option really took,
    // and any other text that depends on it follows.
    Refresh();
}

void DebugPanel::FlipOption(const std::string& option) {
    const services::DebugOption* found = services::DebugOptions::Find(option);
    if (!found || !found->getSwitch || !found->setSwitch) {
        return;
    }
    found->setSwitch(!found->getSwitch());
    Refresh();
}

void DebugPanel::PressOption(const std::string& option) {
    if (const services::DebugOption* found = services::DebugOptions::Find(option);
        found && found->press) {
        // Nothing of the panel is touched after this call, since a press may reload the scene. A
        // value changed by a press is therefore shown only at the next Refresh.
        found->press();
    }
}

void DebugPanel::Refresh() {
    using Kind = services::DebugOption::Kind;
    for (const ValueText& value : m_Values) {
        engine::UIText* text = value.text.Get();
        const services::DebugOption* option = services::DebugOptions::Find(value.option);
        // A text that is gone, or an option no longer registered, is passed over and the others
        // are still written.
        if (!text || !option) {
            continue;
        }
        // An option without the getter for its kind keeps the text it has.
        if (option->kind == Kind::Int && option->getInt) {
            text->SetText(std::to_string(option->getInt()));
        } else if (option->kind == Kind::Text && option->getText) {
            text->SetText(OrNone(option->getText()));
        } else if (option->kind == Kind::Switch && option->getSwitch) {
            text->SetText(option->getSwitch() ? "on" : "off");
        }
    }
    if (engine::UIText* text = m_InPlayCohort.Get()) {
        text->SetText("Cohort in play: " + OrNone(services::Services::Publisher().GetCohort()));
    }
    const engine::DeviceInfo& device = engine::Engine::Get().GetDeviceInfo();
    // Rated anew from the device's figures at each refresh, whereas the tier on the level line
    // comes from AutoQuality. The two are shown side by side because they can be compared, not
    // because one feeds the other here.
    const DeviceRating rating = DeviceRating::Rate(device);
    if (engine::UIText* text = m_DeviceRating.Get()) {
        text->SetText(std::string("This device rates ") + DeviceRankName(rating.rank) + " (CPU " +
                      DeviceRankName(rating.cpu.rank) + ", GPU " + DeviceRankName(rating.gpu.rank) +
                      ")");
    }
    if (engine::UIText* text = m_CpuFigures.Get()) {
        text->SetText(CpuFigures(rating.cpu));
    }
    if (engine::UIText* text = m_GpuFigures.Get()) {
        text->SetText(GpuFigures(device));
    }
    if (engine::UIText* text = m_LevelLine.Get()) {
        text->SetText("Seed " + std::to_string(engine::Random::GetSeed()) + " \xC2\xB7 level " +
                      std::to_string(Progression::Level()) + " \xC2\xB7 tier in play " +
                      DeviceRankName(AutoQuality::DeviceQuality()));
    }
}

// The keys work both ways, while the gesture can only open. The key's frame ends at the return, so
// no tap is counted in it.
void DebugPanel::OnUpdate() {
    const engine::Input& input = engine::Engine::Get().GetInput();
    if (input.GetKeyDown(engine::Key::F1) || input.GetKeyDown(engine::Key::Backquote)) {
        if (IsOpen()) {
            Close();
        } else {
            Open();
        }
        return;
    }
    if (!IsOpen()) {
        WatchGesture();
    }
}

// A press and its release usually fall in different frames, so m_PressInCorner remembers where the
// press began. The press is read before the release so that a tap within a single frame counts
// too.
void DebugPanel::WatchGesture() {
    const engine::RectTransform* corner = m_Corner.Get();
    if (!corner) {
        return;
    }
    const engine::Input& input = engine::Engine::Get().GetInput();
    const engine::PixelRect r = corner->GetScreenRect();
    const Vec2 at = input.GetPointerPosition();
    const bool inCorner =
        at.x >= r.x && at.x <= r.x + r.width && at.y >= r.y && at.y <= r.y + r.height;
    if (input.GetPointerDown()) {
        m_PressInCorner = inCorner;
    }
    if (!input.GetPointerUp()) {
        return;
    }
    // A tap anywhere else starts the count again.
    if (!m_PressInCorner || !inCorner) {
        m_Taps = 0;
        return;
    }
    const double now = engine::Engine::Get().GetTime().GetUnscaledTimeExact();
    // The time runs from the first tap, not from the previous one. Taps at 0, 0.5, 1 and 1.5
    // seconds open the panel; if the fourth comes at 2.1, it starts a new series as its first tap.
    if (m_Taps == 0 || now - m_FirstTapTime > c_GestureSeconds) {
        m_Taps = 0;
        m_FirstTapTime = now;
    }
    if (++m_Taps >= c_GestureTaps) {
        m_Taps = 0;
        Open();
    }
}

void BuildDebugPanel(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateObject("DebugPanel");
    root.AddComponent<engine::Canvas>().SetSortingOrder(DebugPanel::c_SortingOrder);
    // The component sits on the root and not on the layer, so closing the panel leaves the object
    // that listens for the key and the taps active.
    auto& panel = root.AddComponent<DebugPanel>();
    engine::Transform& canvas = root.GetTransform();

    // The gesture corner takes its taps, so that they do not pour; it draws nothing.
    engine::UIImage& corner =
        Image("GestureCorner", canvas, c_BottomLeft,
              {DebugPanel::c_CornerSize * 0.5f, DebugPanel::c_CornerSize * 0.5f},
              {DebugPanel::c_CornerSize, DebugPanel::c_CornerSize}, engine::Color{1, 1, 1, 0});
    corner.SetRaycastTarget(true);
    panel.m_Corner = corner.GetComponent<engine::RectTransform>();

    engine::RectTransform& layer = Fill("DebugPanelLayer", canvas);
    panel.m_Layer = layer.GetGameObject();
    // The backdrop belongs to the layer itself, outside the safe area, so it covers the screen to
    // its edges.
    engine::UIImage& backdrop =
        Image("DebugBackdrop", layer.GetTransform(), c_Centre, {}, {}, Palette::c_Backdrop);
    backdrop.GetComponent<engine::RectTransform>()->FillParent();
    backdrop.SetRaycastTarget(true);
    engine::RectTransform& safe = Fill("DebugSafeArea", layer.GetTransform());
    safe.GetGameObject().AddComponent<SafeArea>();

    Image("DebugCardShadow", safe.GetTransform(), c_Centre, {0, -14}, c_CardSize, Palette::c_Shadow,
          "rounded", 64);
    engine::Transform& card = Image("DebugCard", safe.GetTransform(), c_Centre, {}, c_CardSize,
                                    Palette::c_Card, "rounded", 64)
                                  .GetTransform();
    const float top = c_CardSize.y * 0.5f;
    Text("DebugTitle", card, c_Centre, {c_Left + 200.0f, top - 90.0f}, {400, 100}, "Debug", 80,
         Palette::c_Ink, true)
        .SetAlignment(engine::TextAlign::Left);
    auto& close = RoundedButton("DebugCloseButton", card, c_Centre, {330, top - 90.0f}, {220, 100},
                                Palette::c_Ink, "Close", 48);
    close.onClick.Add(panel, [&panel] { panel.Close(); });

    // The column starts at 650, under the title, whose box ends at 660.
    Column column(panel, card, top - 150.0f);
    // The registry is read once, here: an option registered later gets no row.
    for (const std::string& category : services::DebugOptions::Categories()) {
        column.Caption(category);
        for (const services::DebugOption* option : services::DebugOptions::Members(category)) {
            column.Option(*option);
        }
        // If the registry has no such category, the handle stays empty and Refresh skips the line.
        if (category == SROptions::c_CategoryAbTests) {
            panel.m_InPlayCohort = column.Line("InPlayCohort");
        }
        column.Gap(16.0f);
    }

    column.Caption("DEVICE");
    engine::UIText& quality = column.Line("DeviceQuality", 42.0f, true);
    // This component writes the line itself, so the panel keeps no handle to it.
    quality.GetGameObject().AddComponent<DeviceQualityDisplayer>();
    panel.m_DeviceRating = column.Line("DeviceRating", 40.0f, true);
    panel.m_CpuFigures = column.Line("CpuFigures", 34.0f);
    panel.m_GpuFigures = column.Line("GpuFigures", 34.0f);
    column.Gap(16.0f);
    column.Caption("LEVEL");
    panel.m_LevelLine = column.Line("LevelLine", 38.0f, true);

    layer.GetGameObject().SetActive(false);
}
