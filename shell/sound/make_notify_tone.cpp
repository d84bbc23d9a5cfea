// Writes the notification sound: a soft two-note chime, 16-bit PCM mono at 44.1 kHz.
// The shipped data/sounds/notify_01.wav is this program's output; a test keeps them equal.
//   zendrik_make_notify_tone OUTPUT.wav

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kLength = 0.8;  // seconds

struct Note {
    double start;      // seconds
    double frequency;  // Hz
    double level;
};
// G5 then D6, a fifth apart: friendly, not alarming.
constexpr Note kNotes[] = {{0.0, 783.99, 0.30}, {0.13, 1174.66, 0.26}};

double noteSample(const Note& note, double t)
{
    const double local = t - note.start;
    if (local < 0)
        return 0;
    const double attack = std::fmin(local / 0.006, 1.0);
    const double decay = std::exp(-local / 0.16);
    const double phase = 2 * std::numbers::pi * note.frequency * local;
    // A few soft overtones make a bell rather than a beep.
    const double voice = std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
    return note.level * attack * decay * voice;
}

void put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string wav(const std::vector<std::int16_t>& samples)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(out, 16, 4);  // format chunk size
    put(out, 1, 2);   // PCM
    put(out, 1, 2);   // mono
    put(out, kRate, 4);
    put(out, kRate * 2, 4);  // bytes per second
    put(out, 2, 2);          // bytes per frame
    put(out, 16, 2);         // bits per sample
    out += "data";
    put(out, dataBytes, 4);
    for (const auto s : samples)
        put(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    const int count = static_cast<int>(kLength * kRate);
    const int fadeOut = kRate / 50;  // the last 20 ms end at silence, without a click
    std::vector<std::int16_t> samples;
    for (int i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double value = 0;
        for (const auto& note : kNotes)
            value += noteSample(note, t);
        value *= std::fmin(1.0, static_cast<double>(count - 1 - i) / fadeOut);
        samples.push_back(static_cast<std::int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, value)) * 32767)));
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << wav(samples);
    return file.good() ? 0 : 1;
}
