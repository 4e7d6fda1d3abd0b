#include "game/level/QualityFile.h"

#include "game/level/TuningError.h"
#include "game/level/TuningReader.h"

using nlohmann::json;

namespace {

// The ball pool is made whole when a level starts: 600 ships on the highest tier, and each ball
// is a pooled object with its body; 2000 leaves room and keeps the pool a few megabytes.
constexpr int c_MostBalls = 2000;
// A smaller pool folds more of a stream into fewer balls, and each bucket still pours one ball
// per unit: played out, the shipped levels took up to 63 s at 50 balls (58 s at 300), 91 s at
// 30, 180 s at 20, and at 1 they never ended.
constexpr int c_LeastBalls = 50;
// Seconds between spawn ticks: 0.05 ships. Balls queued at gates wait for ticks, so a slow
// tick drags every step out (at 1 s no level finishes).
constexpr float c_MostCronFrequency = 0.25f;
// A full pool must come out within this many seconds (NbBallMax / NbBallPerCron ticks of
// CronFrequency each): the shipped tiers take 2.5 to 3 s.
constexpr float c_MostFillSeconds = 10.0f;

void RequireBetween(const std::string& file, const std::string& field, float value, float least,
                    float most) {
    // Written as a negation so that NaN, which fails both comparisons, is refused as well. Both
    // ends of the range are allowed.
    if (!(value >= least && value <= most)) {
        throw TuningError(file, field,
                          "must be between " + TuningReader::Describe(least) + " and " +
                              TuningReader::Describe(most) + ", got " +
                              TuningReader::Describe(value));
    }
}

void RequireBetween(const std::string& file, const std::string& field, int value, int least,
                    int most) {
    if (value < least || value > most) {
        throw TuningError(file, field,
                          "must be between " + std::to_string(least) + " and " +
                              std::to_string(most) + ", got " + std::to_string(value));
    }
}

QualityConfig ReadTier(const std::string& file, TuningReader& root, const char* tier) {
    const json* value = root.Find(tier);
    if (!value) {
        throw TuningError(file, tier, "is missing (the file gives all three tiers)");
    }
    TuningReader reader(file, *value, tier);
    QualityConfig config;
    reader.Read("NbBallPerCron", config.NbBallPerCron);
    reader.Read("CronFrequency", config.CronFrequency);
    reader.Read("NbBallMax", config.NbBallMax);
    reader.Read("BallRadius", config.BallRadius);
    reader.Read("IsBallShrinkerActive", config.IsBallShrinkerActive);
    reader.Read("NbBallBucketThreshold", config.NbBallBucketThreshold);
    reader.Read("ReduceBallCollisionWhenBucketBreaks", config.ReduceBallCollisionWhenBucketBreaks);
    reader.Read("HasHorizontalFinalBallBucket", config.HasHorizontalFinalBallBucket);
    reader.Read("AllowMultiplierInBall", config.AllowMultiplierInBall);
    reader.Read("MaxPixelRatio", config.MaxPixelRatio);
    reader.CheckUnknownFields();
    QualityFile::Validate(config, file, tier);
    return config;
}

QualityTiers FromJson(const json& value, const std::string& file) {
    TuningReader root(file, value, "");
    QualityTiers tiers;
    tiers.m_Quality_Low = ReadTier(file, root, "m_Quality_Low");
    tiers.m_Quality_Mid = ReadTier(file, root, "m_Quality_Mid");
    tiers.m_Quality_High = ReadTier(file, root, "m_Quality_High");
    root.CheckUnknownFields();
    return tiers;
}

} // namespace

QualityTiers QualityFile::Load(const std::filesystem::path& path) {
    return FromJson(TuningReader::ParseFile(path), path.string());
}

QualityTiers QualityFile::Parse(std::string_view text, const std::string& file) {
    return FromJson(TuningReader::ParseText(text, file), file);
}

void QualityFile::Validate(const QualityConfig& config, const std::string& file,
                           const std::string& field) {
    const std::string prefix = field.empty() ? field : field + ".";
    RequireBetween(file, prefix + "NbBallPerCron", config.NbBallPerCron, 1, 20);
    RequireBetween(file, prefix + "CronFrequency", config.CronFrequency, 0.001f,
                   c_MostCronFrequency);
    if (config.NbBallMax < c_LeastBalls) {
        throw TuningError(file, prefix + "NbBallMax",
                          "must be at least " + std::to_string(c_LeastBalls) +
                              " (fewer balls drag every pour out), got " +
                              std::to_string(config.NbBallMax));
    }
    if (config.NbBallMax > c_MostBalls) {
        throw TuningError(file, prefix + "NbBallMax",
                          "must be at most " + std::to_string(c_MostBalls) +
                              " (it sizes the ball pool), got " + std::to_string(config.NbBallMax));
    }
    const float fillSeconds = static_cast<float>(config.NbBallMax) /
                              static_cast<float>(config.NbBallPerCron) * config.CronFrequency;
    if (!(fillSeconds <= c_MostFillSeconds)) {
        throw TuningError(file, prefix + "NbBallMax",
                          "must come out within " + TuningReader::Describe(c_MostFillSeconds) +
                              " s (NbBallMax / NbBallPerCron * CronFrequency), got " +
                              std::to_string(config.NbBallMax) + " balls in " +
                              TuningReader::Describe(fillSeconds) + " s");
    }
    RequireBetween(file, prefix + "BallRadius", config.BallRadius, 0.75f, 1.3f);
    RequireBetween(file, prefix + "NbBallBucketThreshold", config.NbBallBucketThreshold, 6, 30);
    // Below 1 the canvas would draw coarser than the page's own pixels; no screen has more
    // than 4.
    RequireBetween(file, prefix + "MaxPixelRatio", config.MaxPixelRatio, 1.0f, 4.0f);
}
