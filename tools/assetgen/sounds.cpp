// The game's sounds, synthesised: short, soft-edged and in one family.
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
