#pragma once

#include <QLocale>

namespace kiv::test {

// The user's locale pinned for a test: names and date formats differ from
// one locale to another, and from one machine's default to another's.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) { QLocale::setDefault(QLocale(QLatin1String(name))); }
    ~ScopedLocale() { QLocale::setDefault(previous_); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    QLocale previous_;
};

} // namespace kiv::test
