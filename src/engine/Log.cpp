/*
 * Hands each line to the sink while holding one mutex, so lines from different threads come out
 * whole. A sink must not call back into Log: the mutex is still held and is not recursive.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex& SinkMutex() {
    static std::mutex m;
    return m;
}
Log::Sink& CurrentSink() {
    static Log::Sink sink;
    return sink;
}
}  // namespace

void Log::Info(std::string_view line) {
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(line);
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

Log::Sink Log::GetSink() {
    std::lock_guard lock(SinkMutex());
    return CurrentSink();
}

}  // namespace engine
