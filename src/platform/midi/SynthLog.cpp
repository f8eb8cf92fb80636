#include "platform/midi/SynthLog.h"

#include <alsa/asoundlib.h>
#include <fluidsynth.h>
#include <glib.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <utility>

#include <dlfcn.h>

namespace {

struct Record {
    std::mutex mutex;
    SynthLog::Sink sink;
    std::string lastError;
    std::string lastWarning;
};

Record& record()
{
    static Record instance;
    return instance;
}

SynthLog::Level fromFluid(int level)
{
    switch (level) {
    case FLUID_PANIC:
    case FLUID_ERR:
        return SynthLog::Level::Error;
    case FLUID_WARN:
        return SynthLog::Level::Warning;
    case FLUID_INFO:
        return SynthLog::Level::Info;
    default:
        return SynthLog::Level::Debug;
    }
}

SynthLog::Level fromGlib(GLogLevelFlags flags)
{
    if (flags & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL))
        return SynthLog::Level::Error;
    if (flags & G_LOG_LEVEL_WARNING)
        return SynthLog::Level::Warning;
    if (flags & (G_LOG_LEVEL_MESSAGE | G_LOG_LEVEL_INFO))
        return SynthLog::Level::Info;
    return SynthLog::Level::Debug;
}

std::string withDomain(const char* domain, const char* message)
{
    std::string text = domain && *domain ? std::string(domain) + ": " : std::string();
    return text + (message ? message : "");
}

void fluidHandler(int level, const char* message, void*)
{
    SynthLog::post(fromFluid(level), std::string("FluidSynth: ") + (message ? message : ""));
}

void glibHandler(const gchar* domain, GLogLevelFlags flags, const gchar* message, gpointer)
{
    SynthLog::post(fromGlib(flags), withDomain(domain, message));
}

// Structured GLib messages bypass the handlers above and go straight to the writer.
GLogWriterOutput glibWriter(GLogLevelFlags flags, const GLogField* fields, gsize count, gpointer)
{
    std::string domain;
    std::string message;
    for (gsize i = 0; i < count; ++i) {
        const GLogField& field = fields[i];
        const auto* text = static_cast<const char*>(field.value);
        if (!text)
            continue;
        std::string value = field.length < 0 ? std::string(text)
                                             : std::string(text, static_cast<std::size_t>(field.length));
        if (g_strcmp0(field.key, "GLIB_DOMAIN") == 0)
            domain = std::move(value);
        else if (g_strcmp0(field.key, "MESSAGE") == 0)
            message = std::move(value);
    }
    SynthLog::post(fromGlib(flags), withDomain(domain.c_str(), message.c_str()));
    return G_LOG_WRITER_HANDLED;
}

// ALSA's own messages ("ALSA lib pcm.c:...: Unknown PCM default") when its output fails.
void alsaHandler(const char*, int, const char* function, int error, const char* format, ...)
{
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format ? format : "", arguments);
    va_end(arguments);
    std::string message = std::string("ALSA: ") + (function ? std::string(function) + ": " : "") + text;
    if (error)
        message += std::string(" (") + std::strerror(error < 0 ? -error : error) + ")";
    SynthLog::post(SynthLog::Level::Error, message);
}

// ALSA comes in as a dependency of FluidSynth, not of this program: its handler is
// looked up among the libraries already loaded, and there is nothing to silence when
// FluidSynth was built without it.
void takeOverAlsa()
{
    if (void* symbol = dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler")) {
        const auto setHandler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(symbol);
        setHandler(alsaHandler);
    }
}

void takeOverHandlers()
{
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, fluidHandler, nullptr);

    const auto everyLevel = static_cast<GLogLevelFlags>(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION);
    g_log_set_default_handler(glibHandler, nullptr);
    // A handler installed for a domain wins over the default one: claim the domains of
    // the libraries beneath FluidSynth explicitly, in case one of them set its own.
    for (const char* domain : {"GLib", "GLib-GObject", "GThread", "GModule", "libInstPatch"})
        g_log_set_handler(domain, everyLevel, glibHandler, nullptr);
    g_log_set_writer_func(glibWriter, nullptr, nullptr);
    takeOverAlsa();
}

} // namespace

void SynthLog::install()
{
    static std::once_flag once;
    std::call_once(once, takeOverHandlers);
}

void SynthLog::setSink(Sink sink)
{
    std::lock_guard lock(record().mutex);
    record().sink = std::move(sink);
}

std::string SynthLog::lastError()
{
    std::lock_guard lock(record().mutex);
    return record().lastError.empty() ? record().lastWarning : record().lastError;
}

void SynthLog::clearLastError()
{
    std::lock_guard lock(record().mutex);
    record().lastError.clear();
    record().lastWarning.clear();
}

void SynthLog::post(Level level, const std::string& text)
{
    Sink sink;
    {
        std::lock_guard lock(record().mutex);
        if (level == Level::Error)
            record().lastError = text;
        else if (level == Level::Warning)
            record().lastWarning = text;
        sink = record().sink;
    }
    if (sink)
        sink(level, text);
}
