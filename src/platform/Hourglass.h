#pragma once

namespace kiv {

// The hourglass pointer over the whole application for as long as the
// object lives. Every way out of the scope that made it, failures included,
// puts the previous pointer back; hourglasses nest.
class Hourglass {
public:
    Hourglass();
    ~Hourglass();
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

} // namespace kiv
