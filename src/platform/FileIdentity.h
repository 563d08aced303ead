#pragma once

#include <QByteArray>
#include <QString>

namespace kiv {

// A text that changes whenever a file is replaced (device and inode) or
// modified (size and modification time); empty when the file does not exist.
QByteArray FileIdentity(const QString& path);

} // namespace kiv
