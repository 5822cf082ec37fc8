// The game's sounds, synthesised: short, soft-edged and in one family.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace assetgen {

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

bool writeWav(const std::string& path, const std::vector<float>& s) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    auto u32 = [&](std::uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [&](std::uint16_t v) { std::fwrite(&v, 2, 1, f); };
    std::uint32_t bytes = static_cast<std::uint32_t>(s.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16), u16(1), u16(1), u32(kRate), u32(kRate * 2), u16(2), u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float v : s) {
        auto q = static_cast<std::int16_t>(std::lround(std::fmax(-1.f, std::fmin(1.f, v)) * 32000));
        std::fwrite(&q, 2, 1, f);
    }
    return std::fclose(f) == 0;
}

// Renders seconds of audio from fn(t, seconds); fades both ends to avoid clicks.
std::vector<float> render(float seconds, const std::function<float(float)>& fn) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = float(i) / kRate;
        float edge = std::fmin(1.f, std::fmin(t / 0.005f, (seconds - t) / 0.02f));
        out[i] = fn(t) * edge;
    }
    return out;
}

struct Noise {
    std::uint32_t s = 22222;
    float next() {
        s = s * 1664525u + 1013904223u;
        return (s >> 8) / 8388608.0f - 1.0f;
    }
};

// Seconds per beat of the music loop, and its notes (MIDI numbers, 0 a rest).
constexpr float kBeat = 60.f / 140;

float midiHz(int note) {
    return 440.f * std::pow(2.f, float(note - 69) / 12);
}

// Adds a decaying note into a loop buffer, wrapping its tail to the start so the loop joins
// without a seam.
void addNote(std::vector<float>& loop, float at, float hz, float gain, float decay,
             const std::function<float(float)>& wave) {
    const auto n = loop.size();
    const auto start = static_cast<std::size_t>(at * kRate);
    const auto length = static_cast<std::size_t>(std::fmin(1.2f, 6.f / decay) * kRate);
    for (std::size_t i = 0; i < length; ++i) {
        float t = float(i) / kRate;
        float env = std::fmin(1.f, t / 0.006f) * std::exp(-t * decay);
        loop[(start + i) % n] += gain * env * wave(kTau * hz * t);
    }
}

// A light, creeping tune in A minor: a music-box melody in eighths over a plucked bass, four
// bars that loop seamlessly.
std::vector<float> musicLoop() {
    const int melody[32] = {69, 72, 76, 72, 75, 76, 72, 0,  71, 74, 77, 74, 76, 74, 71, 0,
                            69, 72, 76, 81, 80, 76, 72, 76, 75, 76, 74, 71, 68, 71, 69, 0};
    const int bass[16] = {45, 52, 45, 52, 40, 47, 40, 47, 45, 52, 45, 52, 40, 47, 40, 44};
    std::vector<float> loop(static_cast<std::size_t>(16 * kBeat * kRate), 0.f);
    auto box = [](float p) {
        return std::sin(p) + 0.3f * std::sin(2 * p) + 0.1f * std::sin(3 * p);
    };
    auto pluck = [](float p) { return std::sin(p) + 0.25f * std::sin(3 * p); };
    for (int i = 0; i < 32; ++i)
        if (melody[i]) addNote(loop, float(i) * kBeat / 2, midiHz(melody[i]), 0.22f, 7, box);
    for (int i = 0; i < 16; ++i) addNote(loop, float(i) * kBeat, midiHz(bass[i]), 0.3f, 9, pluck);
    // A faint tick on the off-beats keeps it moving.
    Noise n;
    for (int i = 0; i < 16; ++i)
        addNote(loop, (float(i) + 0.5f) * kBeat, 1, 0.05f, 60, [&](float) { return n.next(); });
    return loop;
}

}  // namespace

void writeSounds(const std::string& dir, int& count) {
    auto save = [&](const char* name, const std::vector<float>& s) {
        writeWav(dir + "/" + name + ".wav", s);
        ++count;
    };
    {
        // A ghostly "boo": a falling tone with vibrato over a breath of noise.
        Noise n;
        float phase = 0, lp = 0;
        save("scare", render(0.9f, [&](float t) {
                 float f = 420 * std::exp(-t * 1.2f) + 90 + 12 * std::sin(kTau * 6 * t);
                 phase += kTau * f / kRate;
                 lp += (n.next() - lp) * 0.08f;
                 float env = std::fmin(1.f, t / 0.06f) * std::exp(-t * 2.2f);
                 return env *
                        (0.55f * std::sin(phase) + 0.2f * std::sin(phase * 2.01f) + 0.5f * lp);
             }));
    }
    {
        // Furniture breaking: a thump and a crackle of splinters.
        Noise n;
        float phase = 0;
        save("destroy", render(0.7f, [&](float t) {
                 phase += kTau * (70 * std::exp(-t * 6) + 40) / kRate;
                 float thump = std::sin(phase) * std::exp(-t * 9);
                 float crackle =
                     n.next() * std::exp(-t * 5) * (std::fmod(t * 37, 1.f) < 0.3f ? 1.f : 0.35f);
                 return 0.7f * thump + 0.45f * crackle;
             }));
    }
    {
        // An angry grumble.
        float phase = 0;
        save("angry", render(0.6f, [&](float t) {
                 phase += kTau * (110 + 30 * std::sin(kTau * 3 * t)) / kRate;
                 float sq =
                     std::sin(phase) + 0.35f * std::sin(3 * phase) + 0.2f * std::sin(5 * phase);
                 return 0.35f * sq * (0.6f + 0.4f * std::sin(kTau * 14 * t)) * std::exp(-t * 2.5f);
             }));
    }
    save("click", render(0.06f, [](float t) {
             return 0.5f * std::sin(kTau * 1800 * t) * std::exp(-t * 90);
         }));
    save("pop", render(0.15f, [](float t) {
             return 0.45f * std::sin(kTau * (500 + 2400 * t) * t) * std::exp(-t * 25);
         }));
    auto jingle = [](const std::vector<float>& notes, float step) {
        return [notes, step](float t) {
            std::size_t i = std::min(notes.size() - 1, std::size_t(t / step));
            float local = t - i * step;
            float f = notes[i];
            float env = std::exp(-local * 4.5f);
            return 0.3f * env * (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2 * f * t));
        };
    };
    save("win", render(1.1f, jingle({523.3f, 659.3f, 784.0f, 1046.5f}, 0.16f)));
    save("lose", render(1.1f, jingle({392.0f, 349.2f, 311.1f, 261.6f}, 0.22f)));
    {
        // The monster leaping out: a growl that tears up into a shriek, rough with noise.
        Noise n;
        float phase = 0, lp = 0;
        save("scream", render(1.0f, [&](float t) {
                 float rise = std::fmin(1.f, t / 0.35f);
                 float f = 140 + 620 * rise * rise + 40 * std::sin(kTau * 11 * t);
                 phase += kTau * f / kRate;
                 lp += (n.next() - lp) * 0.25f;
                 float growl = 0.6f + 0.4f * std::sin(kTau * 34 * t);
                 float voice = std::sin(phase) + 0.45f * std::sin(2 * phase) +
                               0.25f * std::sin(3.01f * phase);
                 float env = std::fmin(1.f, t / 0.03f) * std::exp(-t * 1.6f);
                 return env * (0.32f * voice * growl + 0.3f * lp);
             }));
    }
    {
        // Furniture smashed: a heavy thud, a crack, then pieces rattling down.
        Noise n;
        float phase = 0, lp = 0;
        save("crash", render(1.2f, [&](float t) {
                 phase += kTau * (95 * std::exp(-t * 8) + 45) / kRate;
                 float thud = std::sin(phase) * std::exp(-t * 7);
                 float white = n.next();
                 lp += (white - lp) * 0.35f;
                 float crack = white * std::exp(-t * 30);
                 // Rattles: short bursts that thin out as the pieces settle.
                 float beat = std::fmod(t * (16 - 8 * t), 1.f);
                 float rattle = lp * (beat < 0.25f ? 1.f : 0.15f) * std::exp(-t * 2.8f) *
                                std::fmin(1.f, t / 0.08f);
                 return 0.5f * thud + 0.3f * crack + 0.4f * rattle;
             }));
    }
    {
        // The monster's padded step: a low, dull thump with a brush of noise, soft enough to
        // repeat every stride.
        Noise n;
        float lp = 0, phase = 0;
        save("footstep", render(0.12f, [&](float t) {
                 phase += kTau * (120 * std::exp(-t * 30) + 55) / kRate;
                 lp += (n.next() - lp) * 0.06f;
                 float env = std::fmin(1.f, t / 0.006f) * std::exp(-t * 38);
                 return env * (0.5f * std::sin(phase) + 0.6f * lp);
             }));
    }
    {
        // A person passing out: a swooning slide down with a wobble, then a soft bump.
        float phase = 0, bump = 0;
        save("faint", render(0.8f, [&](float t) {
                 float slide = std::fmin(1.f, t / 0.55f);
                 float f = 620 - 430 * slide + 18 * std::sin(kTau * 7 * t);
                 phase += kTau * f / kRate;
                 float swoon =
                     std::fmin(1.f, t / 0.03f) * (t < 0.55f ? 1.f : std::exp(-(t - 0.55f) * 14));
                 float voice = std::sin(phase) + 0.25f * std::sin(2 * phase);
                 float b = 0;
                 if (t >= 0.56f) {
                     float u = t - 0.56f;
                     bump += kTau * (90 * std::exp(-u * 20) + 50) / kRate;
                     b = std::sin(bump) * std::exp(-u * 16);
                 }
                 return 0.28f * swoon * voice + 0.5f * b;
             }));
    }
    {
        // A missed scare: two sagging "wah" notes, a little rude.
        float phase = 0;
        save("miss", render(0.55f, [&](float t) {
                 const bool second = t >= 0.24f;
                 float local = second ? t - 0.24f : t;
                 float f = (second ? 196.f : 233.1f) * (1 - 0.12f * local);
                 phase += kTau * f / kRate;
                 float wah = 0.55f + 0.45f * std::sin(kTau * 5 * local - 1.5707964f);
                 float env =
                     std::fmin(1.f, local / 0.02f) * std::exp(-local * (second ? 5.f : 8.f));
                 float tone =
                     std::sin(phase) + 0.4f * std::sin(3 * phase) + 0.2f * std::sin(5 * phase);
                 return 0.5f * env * wah * tone;
             }));
    }
    {
        // Someone has noticed the monster: two quick rising alarm chirps.
        float phase = 0;
        save("spotted", render(0.32f, [&](float t) {
                 const bool second = t >= 0.14f;
                 float local = second ? t - 0.14f : t;
                 float f = (second ? 990.f : 740.f) * (1 + 0.6f * local / 0.14f);
                 phase += kTau * f / kRate;
                 float env = std::fmin(1.f, local / 0.01f) * std::exp(-local * 16);
                 return 0.4f * env * (std::sin(phase) + 0.3f * std::sin(2 * phase));
             }));
    }
    // The slider entering its green zone: a small, bright bell.
    save("tick", render(0.14f, [](float t) {
             float env = std::exp(-t * 32);
             return 0.3f * env * (std::sin(kTau * 2093 * t) + 0.4f * std::sin(kTau * 3136 * t));
         }));
    save("music_loop", musicLoop());
    {
        // A soft puff of smoke: a breath of noise that opens and closes, with a low pop.
        Noise n;
        float lp = 0, lp2 = 0, phase = 0;
        save("puff", render(0.35f, [&](float t) {
                 lp += (n.next() - lp) * (0.05f + 0.25f * std::exp(-t * 10));
                 lp2 += (lp - lp2) * 0.3f;
                 phase += kTau * (180 * std::exp(-t * 14) + 60) / kRate;
                 float env = std::fmin(1.f, t / 0.015f) * std::exp(-t * 11);
                 return env * (0.9f * lp2 + 0.35f * std::sin(phase));
             }));
    }
}

}  // namespace assetgen
