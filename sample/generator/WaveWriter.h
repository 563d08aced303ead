#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

namespace kiv::sample {

// A 16-bit PCM wave file of interleaved samples (1 or 2 channels).
QByteArray waveFile(const std::vector<qint16>& samples, int channels, int sampleRate);

// A sine tone of `seconds` at `frequency` Hz, `amplitude` of full scale
// (0 to 1), the same on every channel, with short fades at both ends so
// that it starts and stops without a click.
std::vector<qint16> tone(double frequency, double seconds, double amplitude, int channels, int sampleRate);

} // namespace kiv::sample
