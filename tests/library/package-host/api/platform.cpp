#include "Api.h"

namespace api {

void exercisePlatform(const Title&) {}

} // namespace api
