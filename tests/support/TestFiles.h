#pragma once

#include <QByteArray>
#include <QString>

namespace kiv::test {

// Write a file (replacing it), creating its folders; false when it could
// not be written in full.
bool writeTestFile(const QString& path, const QByteArray& contents);

} // namespace kiv::test
