#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/ProcessState.h"

namespace tb {

// Logs, once per missing stretch, that a scene lacks the object a handle names.
void LogMissingService(std::string_view what, std::string_view consequence);
// A class's name as written, without its namespaces ("MainScreen").
std::string ReadableTypeName(const std::type_info& type);

// The class-wide handle of the one object of its kind that a scene holds: a manager, a
// screen, the camera. The object publishes itself when it is created and clears the
// handle when it goes. Every reach goes through the handle: one that finds it empty
// (a scene without, say, its audio manager) logs once, naming what the scene lacks and
// what is skipped, and yields null, so the caller's guard skips the work instead of
// the game going quiet without a word. `present()` and `peek()` ask without a log
// line, for the few readers to whom the object is optional by design.
//
// The handle registers itself with the process state, so a fresh run starts empty.
template <class T>
class ServiceHandle {
public:
    ServiceHandle(std::string what, std::string_view consequence) : what_(std::move(what)), consequence_(consequence) {
        ProcessState::Register(what_, [this] { Set(nullptr); });
    }
    ServiceHandle(const ServiceHandle&) = delete;
    ServiceHandle& operator=(const ServiceHandle&) = delete;

    ServiceHandle& operator=(T* object) {
        Set(object);
        return *this;
    }

    T* get() const {
        if (!object_ && !warned_) {
            warned_ = true;
            LogMissingService(what_, consequence_);
        }
        return object_;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    bool present() const { return object_ != nullptr; }
    // The object or null, without a word: for readers to whom it is optional by design.
    T* peek() const { return object_; }

    // Comparing (is it this one?) is no reach: no log line.
    // Both forms, so that `handle == this` is no closer to the built-in pointer comparison
    // (clang calls that ambiguous).
    friend bool operator==(const ServiceHandle& h, const T* p) { return h.object_ == p; }
    friend bool operator==(const ServiceHandle& h, T* p) { return h.object_ == p; }
    friend bool operator==(const ServiceHandle& h, std::nullptr_t) { return h.object_ == nullptr; }

private:
    void Set(T* object) {
        object_ = object;
        if (object) warned_ = false;  // a later loss is news again
    }

    T* object_ = nullptr;
    mutable bool warned_ = false;
    std::string what_;
    std::string_view consequence_;
};

}  // namespace tb
