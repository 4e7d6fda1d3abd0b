// Fuzzes the readers of the designer's tuning files. The first byte picks the reader, the
// rest is the file's text. A bad file must end in a TuningError (the clean message of file,
// field and value) or be read; anything else (a crash, another exception, a hang, a leak) is
// a finding.
#include "game/level/LevelDataFile.h"
#include "game/level/ObstacleFile.h"
#include "game/level/QualityFile.h"
#include "game/level/ThemeFile.h"
#include "game/level/TuningError.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        switch (data[0] % 4) {
        case 0:
            LevelDataFile::Parse(text, "level_data.json");
            break;
        case 1:
            ObstacleFile::Parse(text, "obstacles.json");
            break;
        case 2:
            QualityFile::Parse(text, "quality.json");
            break;
        default:
            ThemeFile::Parse(text, "themes.json");
            break;
        }
    } catch (const TuningError&) {
        // The clean error a designer sees.
    }
    return 0;
}
