#include "Api.h"

namespace api {

void exerciseSound(const Title&)
{
}

} // namespace api
