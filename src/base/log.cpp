/*
 * Prints errors to stderr and other lines to stdout, flushing each so a later crash loses none.
 */
#include "base/log.h"

#include <cstdio>

namespace vesk {

Log::Log()
    : sink_([](Level level, const std::string& line) {
        std::FILE* stream = level == Level::Error ? stderr : stdout;
        std::fprintf(stream, "%s\n", line.c_str());
        std::fflush(stream);
      }) {}

}  // namespace vesk
