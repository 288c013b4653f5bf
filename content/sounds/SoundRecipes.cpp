/*
 * Synthesises the game's sounds from code. Each recipe function layers tones, notes and noise on a
 * ClipSynth, sets the peak level with Normalize and finishes with Build, or BuildLoop for a sound
 * that repeats. A static table ties each function to its name and loop flag, and lookups by name
 * go through that table. Make runs a recipe anew on every call, while Get keeps one shared clip
 * per name in a mutex-guarded map and leaves the synthesis until the clip is first read.
 */
#include "content/sounds/SoundRecipes.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/audio/ClipSynth.h"

namespace {

// Pitches given this way are MIDI note numbers: one step is a semitone, and adding 12 doubles the
// frequency.
double Hz(int midiNote) {
    return ClipSynth::MidiHz(midiNote);
}

AudioClipPtr Click() {
    ClipSynth s(0.04);
    s.Tone(Wave::Sine, 0.0, 0.035, 2200.0, 1100.0, 1.0f, Envelope::Pluck(0.008f, 0.001f));
    s.Noise(0.0, 0.006, 0.3f, Envelope::Pluck(0.002f, 0.0005f), 6000.0, 6000.0);
    return s.Normalize(0.6f).Build("click");
}

AudioClipPtr Checkpoint() {
    // Two bell strokes a fifth apart, each with a quiet octave partial.
    ClipSynth s(0.9);
    // Notes 88 and 95 are seven semitones apart. The second stroke starts at 0.11 s, while the
    // first still rings.
    for (auto [start, note] : {std::pair{0.0, 88}, std::pair{0.11, 95}}) {
        s.Note(Wave::Sine, start, 0.75, Hz(note), 1.0f, Envelope::Pluck(0.18f));
        s.Note(Wave::Sine, start, 0.4, 2.0 * Hz(note), 0.3f, Envelope::Pluck(0.07f));
    }
    return s.Normalize(0.75f).Build("checkpoint");
}

AudioClipPtr Alarm() {
    // High and low tone, each closed by its envelope, so the loop seam sits in silence.
    ClipSynth s(0.8);
    Envelope held{0.01f, 0.0f, 1.0f, 0.015f};
    // The tones run from 0.005 to 0.395 s and from 0.405 to 0.795 s, which leaves 5 ms free at
    // both ends of the 0.8 s clip. Longer notes would run into the seam.
    s.Note(Wave::Square, 0.005, 0.39, 960.0, 0.6f, held);
    s.Note(Wave::Square, 0.405, 0.39, 720.0, 0.6f, held);
    return s.LowPass(3500.0).Normalize(0.7f).BuildLoop("alarm", 0.0);
}

AudioClipPtr LevelComplete() {
    ClipSynth s(1.7);
    const std::array<int, 4> arpeggio{72, 76, 79, 84};  // C E G C
    // The notes start at 0, 0.12, 0.24 and 0.36 s and last 0.14 s, so neighbours overlap by 20 ms
    // and the last one ends at 0.5 s, just as the chord below begins. A change of spacing or
    // length has to move the chord too.
    for (std::size_t i = 0; i < arpeggio.size(); ++i) {
        double start = 0.12 * static_cast<double>(i);
        s.Note(Wave::Square, start, 0.14, Hz(arpeggio[i]), 0.35f, {0.004f, 0.05f, 0.6f, 0.03f});
        // The same tune an octave lower gives the thin square wave some body.
        s.Note(Wave::Triangle, start, 0.14, Hz(arpeggio[i] - 12), 0.4f, {0.004f, 0.05f, 0.6f, 0.03f});
    }
    for (int note : {84, 88, 91})
        s.Note(Wave::Triangle, 0.5, 1.15, Hz(note), 0.5f, Envelope::Pluck(0.45f));
    s.Note(Wave::Square, 0.5, 1.15, Hz(96), 0.15f, Envelope::Pluck(0.3f));
    return s.LowPass(6000.0).Normalize(0.8f).Build("levelComplete");
}

AudioClipPtr LevelFail() {
    ClipSynth s(1.8);
    const std::array<int, 3> falling{67, 66, 65};  // G F# F
    // Three notes of 0.28 s, begun 0.3 s apart, leave 20 ms gaps and end before 0.9 s, where the
    // sagging note takes the next semitone down, 64.
    for (std::size_t i = 0; i < falling.size(); ++i) {
        s.Note(Wave::Saw, 0.3 * static_cast<double>(i), 0.28, Hz(falling[i]), 0.5f,
               {0.01f, 0.1f, 0.5f, 0.05f});
    }
    // The last note sags as it fades.
    s.Tone(Wave::Saw, 0.9, 0.85, Hz(64), Hz(60), 0.55f, {0.01f, 0.6f, 0.0f, 0.05f, true});
    // Doubles the sag an octave below: 52 to 48 under 64 to 60, so both slide by the same four
    // semitones and stay in tune.
    s.Tone(Wave::Triangle, 0.9, 0.85, Hz(52), Hz(48), 0.5f, {0.01f, 0.6f, 0.0f, 0.05f, true});
    return s.LowPass(2500.0).Normalize(0.8f).Build("levelFail");
}

AudioClipPtr Star() {
    ClipSynth s(0.5);
    // A chirp rising one octave. The two plucked notes, themselves an octave apart, enter at 0.1
    // s, before the chirp ends at 0.16 s.
    s.Tone(Wave::Sine, 0.0, 0.16, 1200.0, 2400.0, 0.7f, {0.005f, 0.0f, 1.0f, 0.06f});
    s.Note(Wave::Sine, 0.1, 0.38, 3136.0, 0.5f, Envelope::Pluck(0.09f));
    s.Note(Wave::Triangle, 0.1, 0.38, 1568.0, 0.35f, Envelope::Pluck(0.12f));
    return s.Normalize(0.7f).Build("star");
}

AudioClipPtr Explosion() {
    ClipSynth s(1.6);
    // The noise spans the whole clip, while the falling 90 to 35 Hz tone adds the thump at its
    // start and is over by 0.7 s.
    s.Noise(0.0, 1.6, 1.0f, {0.002f, 0.35f, 0.0f, 0.1f, true}, 5000.0, 180.0);
    s.Tone(Wave::Sine, 0.0, 0.7, 90.0, 35.0, 0.9f, Envelope::Pluck(0.22f));
    return s.Normalize(0.9f).Build("explosion");
}

AudioClipPtr EngineExplode() {
    // A sharper bang than the crash: a pop, metallic crackle, then a rumble.
    ClipSynth s(1.1, ClipSynth::kDefaultSampleRate, 0x51f3u);
    s.Noise(0.0, 0.02, 1.0f, Envelope::Pluck(0.006f, 0.0005f), 9000.0, 9000.0);
    s.Noise(0.005, 1.05, 0.9f, {0.003f, 0.22f, 0.0f, 0.08f, true}, 7000.0, 250.0);
    s.Tone(Wave::Square, 0.0, 0.5, 140.0, 45.0, 0.35f, Envelope::Pluck(0.12f));
    s.Tone(Wave::Saw, 0.02, 0.3, 1800.0, 600.0, 0.12f, Envelope::Pluck(0.06f));
    return s.LowPass(8000.0).Normalize(0.9f).Build("engineExplode");
}

AudioClipPtr WaterSpray() {
    // Hiss with a slow surge; the surge makes whole cycles over the 2 s loop, so it repeats cleanly.
    ClipSynth s(2.25, ClipSynth::kDefaultSampleRate, 0x7a11u);
    s.Noise(0.0, 2.25, 1.0f, Envelope::Constant(), 7000.0, 7000.0);
    // Three surges a second make six whole cycles in the 2 s that remain of the 2.25 s once
    // BuildLoop's 0.25 s is taken off. A rate of 3.25 would give 6.5 cycles and a jump in loudness
    // at the seam.
    s.HighPass(1200.0).Tremolo(3.0, 0.3f);
    return s.Normalize(0.5f).BuildLoop("waterSpray", 0.25);
}

AudioClipPtr HelpVoice() {
    // A radio call: short, short, long beep over faint band-limited static.
    ClipSynth s(1.7, ClipSynth::kDefaultSampleRate, 0x4e1u);
    Envelope beep{0.006f, 0.0f, 1.0f, 0.012f};
    // Start and length of each beep in seconds. The last ends at 0.7 s, so the rest of the loop is
    // static alone.
    for (auto [start, length] : {std::pair{0.1, 0.09}, std::pair{0.25, 0.09}, std::pair{0.4, 0.3}}) {
        s.Note(Wave::Square, start, length, 1050.0, 0.5f, beep);
    }
    s.Noise(0.0, 1.7, 0.35f, Envelope::Constant(), 3000.0, 3000.0);
    // Both filters come after the beeps and the static are in place, so the two share the narrow
    // band of a radio.
    s.HighPass(400.0).LowPass(3200.0);
    return s.Normalize(0.6f).BuildLoop("helpVoice", 0.1);
}

AudioClipPtr Coin() {
    ClipSynth s(0.42);
    s.Note(Wave::Square, 0.0, 0.075, Hz(83), 0.5f, {0.002f, 0.0f, 1.0f, 0.01f});
    // Starts 5 ms before the first note ends, so there is no gap between them, and ends exactly
    // with the 0.42 s clip.
    s.Note(Wave::Square, 0.07, 0.35, Hz(88), 0.5f, Envelope::Pluck(0.1f, 0.002f));
    return s.LowPass(5000.0).Normalize(0.6f).Build("coin");
}

AudioClipPtr MenuMusic() {
    // Two bars at 120 beats a minute over C, G, A minor, F. Every note and drum hit ends inside its own
    // step, so the four seconds repeat without a seam.
    constexpr double kStep = 0.25;  // an eighth note
    ClipSynth s(16 * kStep, ClipSynth::kDefaultSampleRate, 0x3u);
    // One bass root for every four steps, as MIDI notes.
    const std::array<int, 4> roots{48, 43, 45, 41};
    // One melody note per step, where 0 marks a rest.
    const std::array<int, 16> melody{76, 79, 84, 79, 74, 79, 83, 79, 76, 72, 81, 76, 77, 81, 84, 0};
    for (int step = 0; step < 16; ++step) {
        double start = step * kStep;
        int root = roots[static_cast<std::size_t>(step / 4)];
        // The bass plays the root on even steps and its octave on odd ones: step 5 takes roots[1],
        // 43, and sounds 55. At 0.9 of a step it lasts 0.225 s, so the last one ends at 3.975 s,
        // inside the 4 s loop.
        s.Note(Wave::Triangle, start, kStep * 0.9, Hz(step % 2 == 0 ? root : root + 12), 0.45f,
               {0.004f, 0.08f, 0.5f, 0.03f});
        // The rest must be skipped here, since 0 is also a valid MIDI number and would otherwise
        // be played as a very low tone.
        if (int note = melody[static_cast<std::size_t>(step)]; note != 0) {
            s.Note(Wave::Square, start, kStep * 0.8, Hz(note), 0.18f, {0.004f, 0.06f, 0.55f, 0.03f});
            s.Note(Wave::Sine, start, kStep * 0.8, Hz(note + 12), 0.08f, Envelope::Pluck(0.08f));
        }
        if (step % 2 == 0) {
            s.Tone(Wave::Sine, start, 0.16, 130.0, 50.0, 0.55f, Envelope::Pluck(0.05f, 0.001f));  // kick
        } else {
            s.Noise(start, 0.05, 0.2f, Envelope::Pluck(0.012f, 0.001f), 9000.0, 9000.0);  // hat
        }
    }
    return s.LowPass(7000.0).Normalize(0.7f).BuildLoop("menuMusic", 0.0);
}

AudioClipPtr Engine() {
    // A propeller hum: a 60 Hz buzz chopped at 30 Hz by the blades, over a breathy rumble. All rates are
    // whole cycles per second, so the one-second loop joins in phase; sources bend its pitch with speed.
    ClipSynth s(1.1, ClipSynth::kDefaultSampleRate, 0x9e37u);
    // Frequency in hertz and level of each partial. All are multiples of 60 Hz; a new one must
    // also be a whole number of hertz to meet itself in phase after one second.
    const std::array<std::pair<double, float>, 5> partials{
        {{60.0, 1.0f}, {120.0, 0.6f}, {180.0, 0.4f}, {240.0, 0.22f}, {360.0, 0.12f}}};
    for (auto [hz, level] : partials)
        s.Note(Wave::Sine, 0.0, 1.1, hz, level, Envelope::Constant());
    s.Note(Wave::Saw, 0.0, 1.1, 60.0, 0.25f, Envelope::Constant());
    // Comes before the noise is added, because the chopping belongs to the buzz and not to the
    // rumble.
    s.Tremolo(30.0, 0.45f);
    s.Noise(0.0, 1.1, 0.5f, Envelope::Constant(), 500.0, 500.0);
    return s.LowPass(1800.0).Normalize(0.6f).BuildLoop("engine", 0.1);
}

// A public recipe with the function that synthesises it. The loop flag must agree with whether
// that function ends in BuildLoop or Build.
struct Entry {
    SoundRecipes::Recipe recipe;
    AudioClipPtr (*make)();
};

// The one list of known sounds, built on first use and unchanged afterwards, so pointers into it
// stay valid. A new recipe can be reached by name once it has a row here.
const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries{
        {{"click", false}, Click},
        {{"checkpoint", false}, Checkpoint},
        {{"alarm", true}, Alarm},
        {{"levelComplete", false}, LevelComplete},
        {{"levelFail", false}, LevelFail},
        {{"star", false}, Star},
        {{"explosion", false}, Explosion},
        {{"engineExplode", false}, EngineExplode},
        {{"waterSpray", true}, WaterSpray},
        {{"helpVoice", true}, HelpVoice},
        {{"coin", false}, Coin},
        {{"menuMusic", true}, MenuMusic},
        {{"engine", true}, Engine},
    };
    return entries;
}

// Gives null for an unknown name. The match is exact, including case.
const Entry* Find(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.recipe.name == name) return &e;
    }
    return nullptr;
}

}  // namespace

// Copies the recipes out of the table once, in table order, leaving the function pointers private
// to this file.
const std::vector<SoundRecipes::Recipe>& SoundRecipes::All() {
    static const std::vector<Recipe> recipes = [] {
        std::vector<Recipe> list;
        for (const Entry& e : Entries())
            list.push_back(e.recipe);
        return list;
    }();
    return recipes;
}

bool SoundRecipes::Has(std::string_view name) {
    return Find(name) != nullptr;
}

// Lists the known names in the exception, so a misspelt name can be corrected from the message
// alone.
AudioClipPtr SoundRecipes::Make(std::string_view name) {
    if (const Entry* entry = Find(name)) return entry->make();
    std::string known;
    for (const Entry& e : Entries())
        known += (known.empty() ? "" : ", ") + e.recipe.name;
    throw std::invalid_argument("no sound named '" + std::string(name) + "'; known sounds: " + known);
}

AudioClipPtr SoundRecipes::Get(std::string_view name) {
    static std::mutex mutex;
    // The transparent comparator std::less<> lets find take the string_view without building a
    // string for each lookup.
    static std::map<std::string, AudioClipPtr, std::less<>> made;
    std::lock_guard lock(mutex);
    if (auto found = made.find(name); found != made.end()) return found->second;
    // Checked now because a deferred clip would not report an unknown name until something first
    // read its samples, and it would already be in the map.
    if (!Has(name)) Make(name);  // throws, naming the known sounds
    const std::string key(name);
    // The lambda owns a copy of the key, since the caller's string_view may be gone when the clip
    // is first read. Only the deferred clip is created under the lock, so a slow synthesis does
    // not hold up other callers of Get.
    AudioClipPtr clip = AudioClip::Deferred(key, [key] { return Make(key); });
    made.emplace(key, clip);
    return clip;
}
