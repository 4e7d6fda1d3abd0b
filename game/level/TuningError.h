#pragma once

#include <stdexcept>
#include <string>

// A tuning file that cannot be used: missing, malformed, of the wrong shape or out of range.
// Thrown while loading, never later; the one message names the file, the field as a JSON path
// and the offending value: "assets/level_data.json: NbrStep.Min must be at least 1, got 0".
class TuningError : public std::runtime_error {
public:
    // `field` empty: a problem of the whole file.
    TuningError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? problem : field + " " + problem))
        , m_File(file)
        , m_Field(field)
        , m_Problem(problem) {}

    // The same problem found inside the object at `path` ("Bands[1]"): its field reads
    // "Bands[1].NbrStep.Min".
    TuningError Within(const std::string& path) const {
        return TuningError(m_File, m_Field.empty() ? path : path + "." + m_Field, m_Problem);
    }

private:
    std::string m_File;
    std::string m_Field;
    std::string m_Problem;
};
