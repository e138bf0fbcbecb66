#include "font_warm_up.h"

#include <QFontDatabase>
#include <QStringList>

#if TRACUU_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <system_error>

namespace tracuu {

FontWarmUp::FontWarmUp()
{
    try {
        thread_ = std::thread(&FontWarmUp::run, this);
    } catch (const std::system_error &) {
        // No thread to be had: the fonts are read when first asked for.
    }
}

FontWarmUp::~FontWarmUp()
{
    {
        const std::lock_guard lock(mutex_);
        if (application_ == Application::starting)
            application_ = Application::gone;
    }
    changed_.notify_all();
    wait();
}

void FontWarmUp::applicationCreated()
{
    std::unique_lock lock(mutex_);
    application_ = Application::created;
    changed_.notify_all();
    if (thread_.joinable())
        changed_.wait(lock, [this] { return configurationRead_; });
}

void FontWarmUp::wait()
{
    if (thread_.joinable())
        thread_.join();
}

void FontWarmUp::run()
{
#if TRACUU_HAVE_FONTCONFIG
    // Reads the configuration and the font cache once for the process;
    // Qt's own call later finds them read.
    FcInit();
#endif
    std::unique_lock lock(mutex_);
    configurationRead_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return application_ != Application::starting; });
    if (application_ == Application::gone)
        return;
    lock.unlock();
    // Fills Qt's font database (its functions may be called from any
    // thread, and take its lock).
    QFontDatabase::families();
}

} // namespace tracuu
