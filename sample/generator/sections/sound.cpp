// Generated sounds: the button clicks every window plays, a short theme for
// the music channel and a crowd murmur for the ambience channel.
#include "generator/SampleTitleWriter.h"
#include "generator/WaveWriter.h"

#include <QtGlobal>
#include <cmath>

namespace kiv::sample {
namespace {

constexpr int kRate = 22050;

// Tones one after the other, each `seconds` long.
std::vector<qint16> notes(std::initializer_list<double> frequencies, double seconds, int channels)
{
    std::vector<qint16> all;
    for (double frequency : frequencies) {
        const std::vector<qint16> note = tone(frequency, seconds, 0.4, channels, kRate);
        all.insert(all.end(), note.begin(), note.end());
    }
    return all;
}

// Smoothed noise that swells and fades: a distant crowd, in stereo with the
// two sides drawn apart. A fixed seed keeps the title the same on each run.
std::vector<qint16> crowd(double seconds)
{
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return double(seed >> 8) / double(1 << 24) * 2 - 1;
    };
    const int frames = int(seconds * kRate);
    std::vector<qint16> samples;
    double left = 0;
    double right = 0;
    for (int i = 0; i < frames; ++i) {
        left = left * 0.97 + next() * 0.03;
        right = right * 0.97 + next() * 0.03;
        const double swell = 0.6 + 0.4 * std::sin(2 * 3.14159265 * i / frames);
        samples.push_back(qint16(std::lround(qBound(-1.0, left * 4 * swell, 1.0) * 20000)));
        samples.push_back(qint16(std::lround(qBound(-1.0, right * 4 * swell, 1.0) * 20000)));
    }
    return samples;
}

const SampleSection::Registration soundSection{
    QStringLiteral("sound"), [](SampleTitleWriter& w) {
        // Button sounds: short blips, in mono as many titles ship them.
        w.writeFile(QStringLiteral("sound\\fx\\g1_s03.kiv"), waveFile(notes({880}, 0.08, 1), 1, kRate));
        w.writeFile(QStringLiteral("sound\\fx\\g1_s08.kiv"), waveFile(notes({660, 990}, 0.06, 1), 1, kRate));
        w.writeFile(QStringLiteral("sound\\fx\\g1_s09.kiv"), waveFile(notes({990, 660}, 0.06, 1), 1, kRate));
        w.writeFile(QStringLiteral("sound\\fx\\g1_s11.kiv"), waveFile(notes({523, 659, 784}, 0.07, 2), 2, kRate));
        w.writeFile(QStringLiteral("sound\\music\\sample_theme.kiv"),
                    waveFile(notes({392, 440, 494, 523, 494, 440, 392, 294, 392}, 0.3, 2), 2, kRate));
        w.writeFile(QStringLiteral("sound\\ambience\\sample_crowd.kiv"), waveFile(crowd(4.0), 2, kRate));
    }};

} // namespace
} // namespace kiv::sample
