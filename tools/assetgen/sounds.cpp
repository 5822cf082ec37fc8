// The game's sounds, synthesised: short, soft-edged and in one family.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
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
constexpr float kBeat = 60.f / 120;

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

// One bar of the loop: its chord (root, third and fifth as MIDI numbers for the bass and the
// pad) and its melody in eighths (0 a rest).
struct Bar {
    int root, third, fifth;
    int melody[8];
};

// A light, creeping tune in A minor, 32 bars at 120 beats a minute (64 s) that loop
// seamlessly: a music-box theme, a brighter answer over F and G, the theme again an octave up
// over a counter-line, and a sneaking tiptoe section that leads back to the start.
std::vector<float> musicLoop() {
    constexpr int Am[3] = {45, 48, 52}, E[3] = {40, 44, 47}, F[3] = {41, 45, 48},
                  G[3] = {43, 47, 50}, Dm[3] = {38, 41, 45};
    auto bar = [](const int(&c)[3], std::initializer_list<int> m) {
        Bar b{c[0], c[1], c[2], {}};
        int i = 0;
        for (int n : m) b.melody[i++] = n;
        return b;
    };
    const std::vector<Bar> bars = {
        // The theme.
        bar(Am, {69, 72, 76, 72, 75, 76, 72, 0}),
        bar(E, {71, 74, 77, 74, 76, 74, 71, 0}),
        bar(Am, {69, 72, 76, 81, 80, 76, 72, 76}),
        bar(E, {75, 76, 74, 71, 68, 71, 69, 0}),
        bar(Am, {69, 72, 76, 72, 75, 76, 72, 0}),
        bar(E, {71, 74, 77, 74, 76, 74, 71, 0}),
        bar(Am, {69, 72, 76, 81, 80, 76, 72, 76}),
        bar(E, {75, 76, 74, 71, 68, 0, 69, 0}),
        // The answer.
        bar(F, {72, 0, 77, 0, 76, 74, 72, 0}),
        bar(G, {71, 0, 74, 0, 79, 77, 76, 74}),
        bar(Am, {76, 0, 72, 0, 69, 71, 72, 0}),
        bar(Am, {76, 77, 76, 74, 72, 0, 0, 0}),
        bar(F, {72, 0, 77, 0, 81, 79, 77, 0}),
        bar(G, {79, 0, 74, 0, 71, 74, 79, 77}),
        bar(E, {76, 0, 80, 0, 83, 0, 80, 76}),
        bar(E, {74, 0, 71, 0, 68, 0, 64, 0}),
        // The theme an octave up.
        bar(Am, {81, 84, 88, 84, 87, 88, 84, 0}),
        bar(E, {83, 86, 89, 86, 88, 86, 83, 0}),
        bar(Am, {81, 84, 88, 93, 92, 88, 84, 88}),
        bar(E, {87, 88, 86, 83, 80, 83, 81, 0}),
        bar(F, {84, 0, 81, 0, 77, 0, 81, 84}),
        bar(G, {86, 0, 83, 0, 79, 0, 83, 86}),
        bar(Am, {88, 0, 84, 0, 81, 0, 76, 0}),
        bar(E, {80, 0, 76, 0, 71, 0, 68, 0}),
        // Tiptoeing back.
        bar(Dm, {62, 0, 65, 0, 69, 0, 65, 0}),
        bar(Am, {64, 0, 69, 0, 72, 0, 69, 0}),
        bar(Dm, {62, 0, 65, 0, 69, 0, 74, 0}),
        bar(E, {71, 0, 68, 0, 64, 0, 68, 0}),
        bar(Dm, {65, 0, 69, 0, 74, 0, 77, 0}),
        bar(Am, {76, 0, 72, 0, 69, 0, 72, 0}),
        bar(F, {72, 0, 69, 0, 65, 0, 69, 72}),
        bar(E, {71, 0, 68, 0, 64, 0, 0, 0}),
    };
    std::vector<float> loop(static_cast<std::size_t>(bars.size() * 4 * kBeat * kRate), 0.f);
    auto box = [](float p) {
        return std::sin(p) + 0.3f * std::sin(2 * p) + 0.1f * std::sin(3 * p);
    };
    auto pluck = [](float p) { return std::sin(p) + 0.25f * std::sin(3 * p); };
    auto pad = [](float p) { return std::sin(p) + 0.15f * std::sin(2 * p); };
    Noise n;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        const Bar& bar = bars[b];
        const float at = float(b) * 4 * kBeat;
        const bool tiptoe = b >= 24;
        for (int i = 0; i < 8; ++i)
            if (bar.melody[i])
                addNote(loop, at + float(i) * kBeat / 2, midiHz(bar.melody[i]),
                        tiptoe ? 0.18f : 0.2f, tiptoe ? 10.f : 7.f, box);
        // Bass on the beats, root and fifth; the tiptoe section plucks it shorter.
        for (int beat = 0; beat < 4; ++beat)
            addNote(loop, at + float(beat) * kBeat, midiHz(beat % 2 ? bar.fifth : bar.root), 0.28f,
                    tiptoe ? 14.f : 8.f, pluck);
        // A soft chord under the answer and the high theme, a little after the bar line.
        if (b >= 8 && b < 24)
            for (int note : {bar.root + 12, bar.third + 12, bar.fifth + 12})
                addNote(loop, at + 0.02f, midiHz(note), 0.05f, 1.6f, pad);
        // A faint tick on the off-beats keeps it moving.
        for (int beat = 0; beat < 4; ++beat)
            addNote(loop, at + (float(beat) + 0.5f) * kBeat, 1, 0.05f, 60,
                    [&](float) { return n.next(); });
    }
    return loop;
}

// A short chime: the notes (Hz) one after the other, step seconds apart, each ringing on.
std::function<float(float)> chime(std::vector<float> notes, float step, float gain, float decay) {
    return [notes = std::move(notes), step, gain, decay](float t) {
        float v = 0;
        for (std::size_t i = 0; i < notes.size(); ++i) {
            float local = t - float(i) * step;
            if (local < 0) break;
            float env = std::fmin(1.f, local / 0.004f) * std::exp(-local * decay);
            float f = notes[i];
            v += env * (std::sin(kTau * f * local) + 0.35f * std::sin(kTau * 2 * f * local) +
                        0.12f * std::sin(kTau * 3 * f * local));
        }
        return gain * v;
    };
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
    // How a scare was timed: a sparkling run up for a perfect one, two chimes for a good one.
    save("perfect", render(0.6f, chime({1046.5f, 1318.5f, 1568.0f, 2093.0f}, 0.055f, 0.16f, 7)));
    save("good", render(0.45f, chime({784.0f, 1046.5f}, 0.09f, 0.2f, 8)));
    {
        // Too early: two quick, low blips that rise like a question.
        float phase = 0;
        save("too_early", render(0.3f, [&](float t) {
                 const bool second = t >= 0.12f;
                 float local = second ? t - 0.12f : t;
                 float f = (second ? 330.f : 262.f) * (1 + 0.25f * local / 0.12f);
                 phase += kTau * f / kRate;
                 float env = std::fmin(1.f, local / 0.008f) * std::exp(-local * 22);
                 return 0.35f * env * (std::sin(phase) + 0.3f * std::sin(3 * phase));
             }));
    }
    {
        // Too late: one slow note that sinks away.
        float phase = 0;
        save("too_late", render(0.45f, [&](float t) {
                 phase += kTau * (392.f * std::exp(-t * 1.6f)) / kRate;
                 float env = std::fmin(1.f, t / 0.01f) * std::exp(-t * 6);
                 return 0.35f * env * (std::sin(phase) + 0.3f * std::sin(3 * phase));
             }));
    }
    // Several people at once: a fast glittering run, two octaves up.
    save("bonus", render(0.8f, chime({1046.5f, 1318.5f, 1568.0f, 2093.0f, 2637.0f, 3136.0f}, 0.045f,
                                     0.12f, 5)));
    {
        // Ten seconds left: two tense stabs (a tritone), the second higher, over a rising hiss.
        Noise n;
        float lp = 0;
        save("hurry", render(0.9f, [&](float t) {
                 float v = 0;
                 for (float at : {0.f, 0.22f}) {
                     float local = t - at;
                     if (local < 0) continue;
                     float up = at > 0 ? 2.f : 1.f;
                     float env = std::fmin(1.f, local / 0.005f) * std::exp(-local * 7);
                     v += env * (std::sin(kTau * 220 * up * local) +
                                 0.8f * std::sin(kTau * 311.1f * up * local) +
                                 0.3f * std::sin(kTau * 440 * up * local));
                 }
                 lp += (n.next() - lp) * (0.02f + 0.2f * t);
                 float hiss =
                     lp * std::fmin(1.f, t / 0.5f) * std::exp(-std::fmax(0.f, t - 0.5f) * 8);
                 return 0.22f * v + 0.25f * hiss;
             }));
    }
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
