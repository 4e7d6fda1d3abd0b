/*
 * Builds each effect from a few layered tones and noise bursts. The public methods hand a name and
 * a maker function to a deferred clip, and the maker runs later to mix its layers through a Synth
 * chain. Note and Glide fill in the tone settings for the makers. Nothing is shared between makers
 * except the pitch constants, so one effect can be retuned without touching another.
 */
#include "game/feedback/SoundClips.h"

#include "engine/audio/Synth.h"

namespace {

using Synth = engine::Synth;
using Wave = engine::Synth::Wave;

// Equal-tempered pitches, in Hz.
constexpr float c_C4 = 261.63f;
constexpr float c_G4 = 392.00f;
constexpr float c_C5 = 523.25f;
constexpr float c_E5 = 659.26f;
constexpr float c_G5 = 783.99f;
constexpr float c_B5 = 987.77f;
constexpr float c_C6 = 1046.50f;
// Twice C6, so exactly one octave above it.
constexpr float c_C7 = 2093.00f;
constexpr float c_A6 = 1760.00f;

Synth::Tone Note(Wave wave, float hz, float seconds, float gain, Synth::Envelope envelope) {
    // Fields not set here, such as glideToHz, keep the synth's defaults, which is how a plain note
    // differs from a glide.
    Synth::Tone tone;
    tone.wave = wave;
    tone.hz = hz;
    tone.seconds = seconds;
    tone.gain = gain;
    tone.envelope = envelope;
    return tone;
}

Synth::Tone Glide(Wave wave, float fromHz, float toHz, float seconds, float gain,
                  Synth::Envelope envelope) {
    // The tone's own pitch is where the glide starts; the end pitch is all that has to be added.
    Synth::Tone tone = Note(wave, fromHz, seconds, gain, envelope);
    tone.glideToHz = toHz;
    return tone;
}

engine::AudioClip MakeMenu() {
    const Synth::Envelope blip{.attack = 0.004f, .decay = 0.03f, .sustain = 0.4f, .release = 0.03f};
    // The second note starts at 0.05 s while the first lasts until 0.07 s, so the two overlap and
    // no gap is heard.
    return Synth()
        .Add(Note(Wave::Triangle, c_G5, 0.07f, 0.4f, blip))
        .Add(Note(Wave::Triangle, c_C6, 0.07f, 0.4f, blip), 0.05f)
        .Build("menu");
}

engine::AudioClip MakeGameOver() {
    const Synth::Envelope note{.attack = 0.01f, .decay = 0.05f, .sustain = 0.6f, .release = 0.06f};
    const Synth::Envelope last{.attack = 0.01f, .decay = 0.06f, .sustain = 0.5f, .release = 0.1f};
    // The two arpeggio notes start at 0 and 0.1 s, and the closing glide at 0.2 s keeps that beat.
    // It has its own envelope with a longer release, so the phrase fades out instead of stopping
    // short.
    return Synth()
        .AddArpeggio(Note(Wave::Triangle, c_G4, 0.14f, 0.45f, note), {0.0f, -4.0f}, 0.1f)
        .Add(Glide(Wave::Triangle, c_C4, Synth::Transpose(c_C4, -1.0f), 0.19f, 0.45f, last), 0.2f)
        .Build("gameOver");
}

engine::AudioClip MakeLevelPassed() {
    const Synth::Envelope step{.attack = 0.006f, .decay = 0.05f, .sustain = 0.5f, .release = 0.06f};
    const Synth::Envelope bloom{.attack = 0.01f, .decay = 0.15f, .sustain = 0.5f, .release = 0.3f};
    // The arpeggio notes start 0.08 s apart, at 0, 0.08, 0.16 and 0.24 s, and the last one lasts
    // until 0.40 s. The chord comes in at 0.34 s, under that note's tail, and the faint C7 follows
    // 0.02 s later to brighten it.
    return Synth()
        .AddArpeggio(Note(Wave::Triangle, c_C5, 0.16f, 0.4f, step), {0.0f, 4.0f, 7.0f, 12.0f},
                     0.08f)
        .AddChord(Note(Wave::Sine, c_C6, 0.6f, 0.5f, bloom), {0.0f, 4.0f, 7.0f}, 0.34f)
        .Add(Note(Wave::Sine, c_C7, 0.5f, 0.08f, bloom), 0.36f)
        .Build("levelPassed");
}

engine::AudioClip MakeStepPassed() {
    const Synth::Envelope chime{
        .attack = 0.005f, .decay = 0.06f, .sustain = 0.4f, .release = 0.08f};
    // Each note is doubled an octave higher at a gain of 0.06 against 0.4, which adds a bell-like
    // edge without being heard as a second note. The doubles are shorter than their notes, so the
    // edge fades first. A change to one note's pitch or start must be made to its double as well.
    return Synth()
        .Add(Note(Wave::Sine, c_E5, 0.12f, 0.4f, chime))
        .Add(Note(Wave::Sine, c_E5 * 2.0f, 0.1f, 0.06f, chime))
        .Add(Note(Wave::Sine, c_B5, 0.22f, 0.4f, chime), 0.07f)
        .Add(Note(Wave::Sine, c_B5 * 2.0f, 0.18f, 0.06f, chime), 0.07f)
        .Build("stepPassed");
}

engine::AudioClip MakeGrounded() {
    const Synth::Envelope thud{.attack = 0.004f, .decay = 0.06f, .sustain = 0.3f, .release = 0.05f};
    Synth::Noise dust;
    dust.seconds = 0.04f;
    dust.gain = 0.25f;
    dust.brightness = 0.15f;
    // A constant seed, so the clip does not vary between runs.
    dust.seed = 7;
    dust.envelope = {.attack = 0.002f, .decay = 0.015f, .sustain = 0.3f, .release = 0.02f};
    // The tone drops an octave, 160 to 80 Hz, over 0.12 s; the noise covers just the first 0.04 s,
    // as the contact.
    return Synth()
        .Add(Glide(Wave::Sine, 160.0f, 80.0f, 0.12f, 0.5f, thud))
        .Add(dust)
        .Build("grounded");
}

engine::AudioClip MakeBumperHitted() {
    const Synth::Envelope spring{
        .attack = 0.003f, .decay = 0.04f, .sustain = 0.5f, .release = 0.04f};
    // The second glide starts and ends an octave above the first, but is quieter and 0.03 s
    // shorter, so the sound is brightest at its start.
    return Synth()
        .Add(Glide(Wave::SoftSquare, 300.0f, 600.0f, 0.11f, 0.3f, spring))
        .Add(Glide(Wave::Sine, 600.0f, 1200.0f, 0.08f, 0.15f, spring))
        .Build("bumperHitted");
}

engine::AudioClip MakeBumperDestoyed() {
    Synth::Noise crumble;
    crumble.seconds = 0.22f;
    crumble.gain = 0.5f;
    crumble.brightness = 0.35f;
    crumble.seed = 31;
    crumble.envelope = {.attack = 0.003f, .decay = 0.08f, .sustain = 0.35f, .release = 0.12f};
    const Synth::Envelope fall{.attack = 0.005f, .decay = 0.06f, .sustain = 0.4f, .release = 0.1f};
    // The tone enters 0.02 s after the noise, which leaves the attack to the noise, then falls to
    // a third of its starting pitch, 420 to 140 Hz.
    return Synth()
        .Add(crumble)
        .Add(Glide(Wave::Triangle, 420.0f, 140.0f, 0.2f, 0.3f, fall), 0.02f)
        .Build("bumperDestoyed");
}

// Played for every ball a bucket receives, hundreds of times a level: tiny, quiet, and with
// a slight upward bend so that a stream of them sparkles instead of buzzing.
engine::AudioClip MakeBallCollected() {
    // Attack, decay and release add up to 0.049 s, just within the 0.05 s main tone; lengthening
    // one means shortening another or the tone's length has to grow.
    const Synth::Envelope pluck{
        .attack = 0.002f, .decay = 0.035f, .sustain = 0.15f, .release = 0.012f};
    return Synth()
        .Add(Glide(Wave::Sine, c_A6, Synth::Transpose(c_A6, 1.0f), 0.05f, 0.16f, pluck))
        .Add(Note(Wave::Sine, c_A6 * 2.0f, 0.03f, 0.03f, pluck))
        .Build("ballCollected");
}

engine::AudioClip MakeBallReleased() {
    const Synth::Envelope bloop{
        .attack = 0.004f, .decay = 0.03f, .sustain = 0.5f, .release = 0.03f};
    return Synth()
        .Add(Glide(Wave::Sine, 520.0f, 780.0f, 0.08f, 0.35f, bloop))
        .Build("ballReleased");
}

engine::AudioClip MakeBallTeleported() {
    const Synth::Envelope sweep{.attack = 0.02f, .decay = 0.05f, .sustain = 0.7f, .release = 0.08f};
    // Both glides climb two octaves in 0.2 s, the second from one and a half times the first's
    // pitch. Its 0.03 s delay keeps them from moving as one.
    return Synth()
        .Add(Glide(Wave::Sine, 500.0f, 2000.0f, 0.2f, 0.3f, sweep))
        .Add(Glide(Wave::Triangle, 750.0f, 3000.0f, 0.2f, 0.12f, sweep), 0.03f)
        .Build("ballTeleported");
}

} // namespace

engine::AudioClip SoundClips::Menu() {
    // The name appears here and again in the maker's Build call, so a rename has to change both.
    return engine::AudioClip::Deferred("menu", &MakeMenu);
}

engine::AudioClip SoundClips::GameOver() {
    return engine::AudioClip::Deferred("gameOver", &MakeGameOver);
}

engine::AudioClip SoundClips::LevelPassed() {
    return engine::AudioClip::Deferred("levelPassed", &MakeLevelPassed);
}

engine::AudioClip SoundClips::StepPassed() {
    return engine::AudioClip::Deferred("stepPassed", &MakeStepPassed);
}

engine::AudioClip SoundClips::Grounded() {
    return engine::AudioClip::Deferred("grounded", &MakeGrounded);
}

engine::AudioClip SoundClips::BumperHitted() {
    return engine::AudioClip::Deferred("bumperHitted", &MakeBumperHitted);
}

engine::AudioClip SoundClips::BumperDestoyed() {
    return engine::AudioClip::Deferred("bumperDestoyed", &MakeBumperDestoyed);
}

engine::AudioClip SoundClips::BallCollected() {
    return engine::AudioClip::Deferred("ballCollected", &MakeBallCollected);
}

engine::AudioClip SoundClips::BallReleased() {
    return engine::AudioClip::Deferred("ballReleased", &MakeBallReleased);
}

engine::AudioClip SoundClips::BallTeleported() {
    return engine::AudioClip::Deferred("ballTeleported", &MakeBallTeleported);
}
