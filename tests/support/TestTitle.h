#pragma once

#include "builder/TitleBuilder.h"

namespace kiv::test {

// A test's title folder: a content database keyed with the title password
// holding empty `strings` and `data` tables, to which a test adds rows,
// tables and files.
using TestTitle = title::TitleBuilder;

} // namespace kiv::test
