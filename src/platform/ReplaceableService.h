#pragma once

namespace kiv {

// The process-wide instance of a platform service: the one a host or a test
// installed, else the standard implementation, made on first use.
template <class Service, class Standard> class ReplaceableService {
public:
    static Service& current()
    {
        if (installed_)
            return *installed_;
        static Standard standard;
        return standard;
    }
    // nullptr returns to the standard implementation.
    static void install(Service* service) { installed_ = service; }

private:
    inline static Service* installed_ = nullptr;
};

} // namespace kiv
