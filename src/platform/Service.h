#pragma once

#include "KivExport.h"

namespace kiv {

// Every service the library runs on (the settings store, the content
// database engine, the sound output, the message presenter, the drives, the
// document opener, and those of the subsystems above) is an interface
// reached in one way:
//
//     service<SoundSystem>().openDevice();
//
// Each interface has a standard implementation, made on first use and kept
// for the life of the process. A host or a test may install its own
// implementation in its place (ScopedService below); the library never
// holds on to the instance between calls, so a replacement takes effect at
// the next call. Which implementation is standard is decided in one place,
// the library's service wiring, and nowhere else: an interface knows none of
// its implementations.
//
// Services are used from the user-interface thread; installing one while
// another thread uses it is not supported.

// The service in use: the one installed, else the standard one.
template <class Service> KIV_EXPORT Service& service();

// Install a replacement (nullptr returns to the standard implementation).
// The caller keeps ownership and must keep it alive while installed.
template <class Service> KIV_EXPORT void installService(Service* replacement);

// The replacement installed, or nullptr while the standard one is in use.
template <class Service> KIV_EXPORT Service* installedService();

// Installs a replacement for the lifetime of the object and restores
// whatever was installed before.
template <class Service> class ScopedService {
public:
    explicit ScopedService(Service& replacement) : previous_(installedService<Service>())
    {
        installService<Service>(&replacement);
    }
    ~ScopedService() { installService<Service>(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};

// The base of every service interface: services are shared by reference,
// never copied.
class KIV_EXPORT ServiceInterface {
public:
    ServiceInterface() = default;
    virtual ~ServiceInterface();
    ServiceInterface(const ServiceInterface&) = delete;
    ServiceInterface& operator=(const ServiceInterface&) = delete;
};

} // namespace kiv
