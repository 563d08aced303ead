/*
 * Computes sine samples and wraps samples in a wave file, all in memory. The sample vector carries
 * neither channel count nor rate, so tone and waveFile must be given the same ones.
 */
#include "generator/WaveWriter.h"

#include <QDataStream>
#include <QIODevice>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kiv::sample {

QByteArray waveFile(const std::vector<qint16>& samples, int channels, int sampleRate)
{
    const quint32 dataBytes = quint32(samples.size() * sizeof(qint16));
    const quint16 blockAlign = quint16(channels * 2);
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    // QDataStream defaults to big-endian, but RIFF numbers are little-endian.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The header is 44 bytes, and this size leaves out the first 8.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(channels) << quint32(sampleRate) << quint32(sampleRate) * blockAlign
        << blockAlign << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (qint16 sample : samples)
        out << sample;
    return file;
}

std::vector<qint16> tone(double frequency, double seconds, double amplitude, int channels, int sampleRate)
{
    const auto frames = std::size_t(std::lround(seconds * sampleRate));
    // Five milliseconds, 220 frames at 44100 Hz, but at most a quarter of the tone.
    const std::size_t fade = std::min<std::size_t>(std::size_t(sampleRate / 200), frames / 4);
    std::vector<qint16> samples;
    samples.reserve(frames * std::size_t(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        // Rises from 0 at the first frame and returns to 0 at the last. Under four frames fade is
        // 0 and the level stays full.
        double envelope = 1.0;
        if (fade > 0 && i < fade)
            envelope = double(i) / double(fade);
        else if (fade > 0 && frames - i <= fade)
            envelope = double(frames - i - 1) / double(fade);
        const double value = amplitude * envelope * std::sin(2 * std::numbers::pi * frequency * double(i) / sampleRate);
        for (int c = 0; c < channels; ++c)
            samples.push_back(qint16(std::lround(value * 32767)));
    }
    return samples;
}

} // namespace kiv::sample
