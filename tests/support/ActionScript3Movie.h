#pragma once

#include <QByteArray>

namespace kiv::test {

// `movie` (an uncompressed SWF, as swf::NumberedMovie writes) made an
// ActionScript 3 movie: SWF version 10, a FileAttributes tag saying
// ActionScript 3 first, and a DoABC tag with a script of its own (it does
// nothing), so that Flash players run it in their ActionScript 3 machine.
// Its timeline is the movie's.
QByteArray actionScript3Movie(const QByteArray& movie);

} // namespace kiv::test
