#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace test {

// The lifecycle hooks heard by a group of recorders, as "name:Hook" lines in call order.
// Declare it before the world: the world's teardown still reports to it.
struct Journal {
    std::vector<std::string> lines;

    // The hooks one recorder heard, in order.
    std::vector<std::string> Of(const std::string& name) const {
        const std::string prefix = name + ":";
        std::vector<std::string> hooks;
        for (const std::string& line : lines) {
            if (line.compare(0, prefix.size(), prefix) == 0) {
                hooks.push_back(line.substr(prefix.size()));
            }
        }
        return hooks;
    }

    // Position of the first line equal to `line`, or -1.
    std::ptrdiff_t IndexOf(const std::string& line) const {
        auto it = std::find(lines.begin(), lines.end(), line);
        return it == lines.end() ? -1 : it - lines.begin();
    }

    std::ptrdiff_t Count(const std::string& line) const {
        return std::count(lines.begin(), lines.end(), line);
    }
};

// A behaviour that writes each hook it hears to a journal and can be given extra work per
// hook, so a test can act from inside the frame at a precise point.
class Recorder : public engine::Behaviour {
public:
    using Action = std::function<void(Recorder&)>;

    Recorder(Journal& journal, std::string name)
        : m_Journal(journal)
        , m_Name(std::move(name)) {}

    const std::string& Name() const { return m_Name; }
    int Updates() const { return m_Updates; }

    Action onWake;
    Action onFirstFrame;
    Action onUpdate;
    Action onLateUpdate;
    Action onDisabled;
    Action onDestroyed;

protected:
    void OnWake() override { Note("Wake", onWake); }
    void OnEnabled() override { Note("Enabled", nullptr); }
    void OnDisabled() override { Note("Disabled", onDisabled); }
    void OnFirstFrame() override { Note("FirstFrame", onFirstFrame); }
    void OnUpdate() override {
        ++m_Updates;
        Note("Update", onUpdate);
    }
    void OnLateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDestroyed() override { Note("Destroyed", onDestroyed); }
    void OnQuitting() override { Note("Quitting", nullptr); }

private:
    void Note(const char* hook, const Action& action) {
        m_Journal.lines.push_back(m_Name + ":" + hook);
        if (action) {
            action(*this);
        }
    }

    Journal& m_Journal;
    std::string m_Name;
    int m_Updates = 0;
};

// A second recorder type, for lookups by type.
class OtherRecorder : public Recorder {
public:
    using Recorder::Recorder;
};

// A new object of `scene` named `name` carrying a recorder of the same name.
inline Recorder& AddRecorderObject(engine::Scene& scene, Journal& journal, const std::string& name,
                                   engine::Transform* parent = nullptr) {
    return scene.CreateObject(name, parent).AddComponent<Recorder>(journal, name);
}

} // namespace test
