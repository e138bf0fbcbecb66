#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace tracuu {

// Builds the font database on a worker thread while the main thread starts
// the application and the window. The window's text is what its first
// paint waits for longest: the system's font configuration and the list of
// installed fonts must be read before any font is chosen. That reading
// (fontconfig's, where Qt uses it) needs nothing of Qt and begins at once,
// beside the connection to the display; filling Qt's font database from it
// needs the application object, and follows once applicationCreated() says
// it exists. The main thread meanwhile builds what needs no font; its first
// question to the font database waits, under Qt's own lock, for the filling
// to end. The destructor waits for the thread; without applicationCreated()
// the worker stops after the first part.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Returns once fontconfig's configuration is read, so that nothing the
    // caller does next reads it a second time.
    void applicationCreated();
    // Returns once the font database is filled.
    void wait();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    enum class Application { starting, created, gone } application_ = Application::starting;
    bool configurationRead_ = false;
    std::thread thread_;
};

} // namespace tracuu
