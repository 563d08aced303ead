#pragma once

// The machinery behind service<S>(), for the one file that wires the
// standard services (and for test programs that wire their own). Every
// service interface gets its instances from here, so they exist once per
// process whichever module asks.

#include "platform/Service.h"

#include <memory>

namespace kiv {

// The standard implementation of a service, defined by the wiring.
template <class Service> std::unique_ptr<Service> makeStandardService();

namespace detail {

template <class Service> Service*& installedSlot()
{
    static Service* installed = nullptr;
    return installed;
}

} // namespace detail

template <class Service> Service& service()
{
    if (Service* installed = detail::installedSlot<Service>())
        return *installed;
    static const std::unique_ptr<Service> standard = makeStandardService<Service>();
    return *standard;
}

template <class Service> void installService(Service* replacement)
{
    detail::installedSlot<Service>() = replacement;
}

template <class Service> Service* installedService()
{
    return detail::installedSlot<Service>();
}

} // namespace kiv

// Make `Interface`'s standard implementation with `make` (an expression of
// type std::unique_ptr<Interface>) and instantiate its access functions.
#define KIV_WIRE_SERVICE(Interface, make)                                                                              \
    template <> std::unique_ptr<Interface> makeStandardService<Interface>()                                            \
    {                                                                                                                  \
        return make;                                                                                                   \
    }                                                                                                                  \
    template Interface& service<Interface>();                                                                          \
    template void installService<Interface>(Interface*);                                                               \
    template Interface* installedService<Interface>();
