#include "platform/DatabaseEngine.h"

namespace kiv {

void DatabaseEngine::prepare(const QString&, const QString&) {}

} // namespace kiv
